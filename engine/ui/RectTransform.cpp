/*
 * Computes an element's rectangle from its anchors, pivot and offsets. Layout depends only on
 * these fields and the parent rectangle it is given, while ScreenRect looks up the element's place
 * under its canvas and lets that canvas convert it to pixels.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace engine {

void RectTransform::DeclareFields(Fields<RectTransform>& f) {
  f.Add("anchorMin", &RectTransform::anchorMin);
  f.Add("anchorMax", &RectTransform::anchorMax);
  f.Add("pivot", &RectTransform::pivot);
  f.Add("anchoredPosition", &RectTransform::anchoredPosition);
  f.Add("sizeDelta", &RectTransform::sizeDelta);
}

void RectTransform::Stretch(float margin) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  // With a centred pivot the 2 * margin splits evenly: margin 10 in a parent 200 wide gives width
  // 180 at x = 10.
  sizeDelta = {-2 * margin, -2 * margin};
}

Rect RectTransform::Layout(const Rect& parent) const {
  Vec2 amin{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
  Vec2 amax{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
  // Anchors that coincide leave sizeDelta as the whole size; spread anchors add their distance to
  // it.
  Vec2 size{amax.x - amin.x + sizeDelta.x, amax.y - amin.y + sizeDelta.y};
  // anchoredPosition places the pivot relative to the pivot's point between the anchors.
  Vec2 reference{amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
  // Example in x: parent 0..400, both anchors and the pivot at 1, position -20 and size 100. The
  // reference is 400, the pivot lands at 380 and the element covers 280..380.
  Vec2 pivotAt = reference + anchoredPosition;
  return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const {
  Canvas* canvas = nullptr;
  Rect rect;
  float alpha;
  bool interactable;
  if (!FindUiNode(gameObject(), canvas, rect, alpha, interactable)) return {};
  return canvas->CanvasToScreen(rect);
}

}  // namespace engine
