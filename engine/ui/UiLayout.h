#pragma once
// The layout walk shared by drawing and hit-testing: visits a canvas's objects in drawing
// order (parents before children, siblings in order), with each object's rectangle in
// canvas units and the transparency and interactivity its CanvasGroups give it.
#include <functional>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class Canvas;
class GameObject;

// Scale and offset from an element's local rectangle to canvas units. UI elements do not
// rotate, so this is all a layout needs.
struct UiXform {
  float sx = 1, sy = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {p.x * sx + tx, p.y * sy + ty}; }
  Rect Apply(const Rect& r) const { return Rect::FromMinMax(Apply(r.min()), Apply(r.max())); }
  // This transform followed by a scale around `pivot` (in the local space).
  UiXform ScaledAround(Vec2 pivot, Vec2 scale) const;
};

struct UiNode {
  GameObject& object;
  Rect rect;          // canvas units (y up)
  float alpha;        // product of the CanvasGroups above
  bool interactable;  // no CanvasGroup above forbids interaction
  bool blocksRaycasts;
};

// Visits every active object of the canvas's hierarchy, the canvas object first. The
// visitor returns false to skip the object's children.
void WalkCanvas(Canvas& canvas, const std::function<bool(const UiNode&)>& visit);

// The node of one object, by walking down from its canvas. False when the object is not
// under an active, enabled canvas.
bool FindUiNode(GameObject& object, Canvas*& canvas, Rect& rect, float& alpha, bool& interactable);

}  // namespace engine
