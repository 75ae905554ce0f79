#pragma once
// The rectangle of a UI element, relative to its parent's rectangle (or the canvas), in the
// usual anchor model: the anchors pick a point or an area of the parent (0,0 its bottom-left
// corner, 1,1 its top-right), the pivot is the element's own reference point, and
// anchoredPosition / sizeDelta place and size the element from the anchors in canvas units.
// Anchors at the parent's corners keep an element glued to that corner whatever the
// screen's aspect; anchors spread over an area make it stretch with the parent.
//
// A UI object without a RectTransform fills its parent. The object's Transform scale
// scales the element (and its children) around the pivot; its position is not used.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  static void DeclareFields(Fields<RectTransform>& f);

  // Fills the parent (with an inset of `margin` canvas units on every side).
  void Stretch(float margin = 0);

  // This element's rectangle inside a parent rectangle, before any scale.
  Rect Layout(const Rect& parent) const;
  // The pivot point of a rectangle laid out by Layout.
  Vec2 PivotPoint(const Rect& laidOut) const { return laidOut.min() + Vec2{laidOut.width * pivot.x, laidOut.height * pivot.y}; }

  // Where the element is now, on screen in pixels (y down). Empty when it is not under an
  // active canvas.
  Rect ScreenRect() const;
};

}  // namespace engine
