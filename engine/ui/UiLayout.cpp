/*
 * Works out where a canvas's objects sit by carrying a Frame down the hierarchy: a rectangle, a
 * transform to canvas units and the merged CanvasGroup state. WalkCanvas covers the whole tree,
 * while FindUiNode climbs from one object and replays only its own chain. Both go through
 * RootFrame, LayoutChild and ApplyGroup, which keeps their results in agreement.
 */
#include "engine/ui/UiLayout.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiXform UiXform::ScaledAround(Vec2 pivot, Vec2 scale) const {
  // local p -> pivot + (p - pivot) * scale -> this
  UiXform r;
  r.sx = sx * scale.x;
  r.sy = sy * scale.y;
  r.tx = sx * (pivot.x - pivot.x * scale.x) + tx;
  r.ty = sy * (pivot.y - pivot.y * scale.y) + ty;
  return r;
}

namespace {

struct Frame {
  Rect local;
  UiXform xform;
  float alpha;
  bool interactable;
  bool blocks;
};

// One object's layout below its parent's.
Frame LayoutChild(GameObject& o, const Frame& parent) {
  Frame f = parent;
  RectTransform* rt = o.GetComponent<RectTransform>();
  if (rt && !rt->enabled()) rt = nullptr;
  f.local = rt ? rt->Layout(parent.local) : parent.local;
  Vec2 pivot = rt ? rt->PivotPoint(f.local) : f.local.center();
  Vec2 scale = o.transform().localScale();
  // The rectangle itself stays unscaled; the scale goes into the transform, so nested scales
  // multiply.
  if (scale.x != 1 || scale.y != 1) f.xform = parent.xform.ScaledAround(pivot, scale);
  return f;
}

// Alpha can only shrink and the flags can only turn false, so a child's group cannot undo its
// parent's.
void ApplyGroup(GameObject& o, Frame& f) {
  if (CanvasGroup* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) {
    f.alpha *= Clamp01(g->alpha);
    f.interactable = f.interactable && g->interactable;
    f.blocks = f.blocks && g->blocksRaycasts;
  }
}

void Walk(GameObject& o, const Frame& f, const std::function<bool(const UiNode&)>& visit) {
  UiNode node{o, f.xform.Apply(f.local), f.alpha, f.interactable, f.blocks};
  if (!visit(node)) return;
  for (GameObject* child : o.transform().children()) {
    if (!child->activeInHierarchy()) continue;
    Frame cf = LayoutChild(*child, f);
    ApplyGroup(*child, cf);
    Walk(*child, cf, visit);
  }
}

Frame RootFrame(Canvas& canvas) {
  Frame f{canvas.rootRect(), UiXform{}, 1, true, true};
  ApplyGroup(canvas.gameObject(), f);
  return f;
}

}  // namespace

void WalkCanvas(Canvas& canvas, const std::function<bool(const UiNode&)>& visit) {
  if (!canvas.gameObject().activeInHierarchy()) return;
  Walk(canvas.gameObject(), RootFrame(canvas), visit);
}

bool FindUiNode(GameObject& object, Canvas*& canvasOut, Rect& rect, float& alpha, bool& interactable) {
  // The chain from the outermost canvas down to the object.
  std::vector<GameObject*> chain;
  Canvas* canvas = nullptr;
  size_t canvasAt = 0;
  for (GameObject* o = &object; o; o = o->parent()) {
    chain.push_back(o);
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) {
      // There is no break, so a canvas further up replaces this one and the outermost enabled
      // canvas wins.
      canvas = c;
      canvasAt = chain.size() - 1;
    }
  }
  if (!canvas || !object.activeInHierarchy()) return false;
  Frame f = RootFrame(*canvas);
  // Entry canvasAt is the canvas object, already covered by RootFrame. For button, panel, canvas
  // it is 2, and the loop visits 1, then 0.
  for (size_t i = canvasAt; i-- > 0;) {
    f = LayoutChild(*chain[i], f);
    ApplyGroup(*chain[i], f);
  }
  canvasOut = canvas;
  rect = f.xform.Apply(f.local);
  alpha = f.alpha;
  interactable = f.interactable;
  return true;
}

}  // namespace engine
