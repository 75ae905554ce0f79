/*
 * Draws the screen canvases and turns touches into control presses and OnPointerDown calls.
 * Drawing goes through the canvases back to front and hit-testing front to back over the same
 * sorted list, so what shows on top is also what gets touched. A touch that lands on a usable
 * control leaves a Press in presses_, and later moves and the release of that finger go to that
 * control wherever the finger is. Objects kept across callbacks are held as handles, because game
 * code may destroy them in between.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

namespace engine {

UiSystem::UiSystem(Scene& scene) : SceneSystem(scene) {
  scene.System<Input>().SetPointerListener(this);
  scene.System<RenderSystem>().AddOverlay(this);
}

// The scene tears its systems down together; nothing to unhook here.
UiSystem::~UiSystem() = default;

void UiSystem::RegisterCanvas(Canvas& c) {
  // The list works through the canvas's own uiSlot_ field, so Remove has to be given the same
  // field as Add.
  canvases_.Add(c, [](Canvas& x) -> int& { return x.uiSlot_; });
}
void UiSystem::UnregisterCanvas(Canvas& c) {
  canvases_.Remove(c, [](Canvas& x) -> int& { return x.uiSlot_; });
}
void UiSystem::RegisterSelectable(Selectable& s) {
  selectables_.Add(s, [](Selectable& x) -> int& { return x.uiSlot_; });
}
void UiSystem::UnregisterSelectable(Selectable& s) {
  selectables_.Remove(s, [](Selectable& x) -> int& { return x.uiSlot_; });
}

std::vector<Canvas*> UiSystem::ScreenCanvasesInDrawOrder() const {
  std::vector<Canvas*> out;
  // World-space canvases and canvases nested in another are left out; a nested one is reached as
  // an ordinary object while its root canvas is walked.
  for (Canvas* c : canvases_)
    if (!c->isWorldSpace() && c->isRootCanvas()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->gameObject().creationOrder() < b->gameObject().creationOrder();
  });
  return out;
}

bool UiSystem::HitInCanvas(Canvas& canvas, Vec2 screenPoint, Hit& hit) const {
  Vec2 p = canvas.ScreenToCanvas(screenPoint);
  bool found = false;
  // Later objects draw over earlier ones, so the last hit is the topmost.
  WalkCanvas(canvas, [&](const UiNode& n) {
    // Blocking cannot be turned back on further down, so the whole subtree can be skipped.
    if (!n.blocksRaycasts) return false;
    // Children may lie outside their parent's rectangle, so a miss here still goes on to them.
    if (!n.rect.Contains(p)) return true;
    for (const auto& c : n.object.components()) {
      auto* e = dynamic_cast<UiElement*>(c.get());
      if (e && e->enabled() && e->IsRaycastTarget()) {
        hit = {&n.object, &canvas, n.rect, n.interactable};
        found = true;
        // One component that takes touches is enough for this object; the walk itself goes on,
        // since a later object may cover it.
        break;
      }
    }
    return true;
  });
  return found;
}

UiSystem::Hit UiSystem::HitTestDetailed(Vec2 screenPoint) const {
  std::vector<Canvas*> order = ScreenCanvasesInDrawOrder();
  Hit hit;
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (HitInCanvas(**it, screenPoint, hit)) return hit;
  return {};
}

GameObject* UiSystem::HitTest(Vec2 screenPoint) const { return HitTestDetailed(screenPoint).object; }

// Climbs from the touched object up to and including the canvas object, so a touch on a label
// inside a button finds the button. A disabled control is passed over in favour of one further up.
Selectable* UiSystem::ControlOf(GameObject* object, const Canvas& canvas) const {
  for (GameObject* o = object; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      auto* s = dynamic_cast<Selectable*>(c.get());
      if (s && s->isActiveAndEnabled()) return s;
    }
    if (o == &canvas.gameObject()) break;
  }
  return nullptr;
}

// The rectangle comes back in canvas units, and interactable reflects only the CanvasGroups, so
// callers test the control's own flag separately.
bool UiSystem::ControlNode(Selectable& control, Rect& rect, bool& interactable) const {
  Canvas* canvas = nullptr;
  float alpha = 1;
  return FindUiNode(control.gameObject(), canvas, rect, alpha, interactable);
}

void UiSystem::DeliverPointerDown(GameObject& object) {
  // A handler may add, remove or destroy components; go over a snapshot of handles.
  std::vector<Handle<Component>> targets;
  for (const auto& c : object.components()) targets.emplace_back(c.get());
  for (auto& h : targets) {
    Component* c = h.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // Exceptions are caught for each component, so one failing handler does not keep the event
    // from the others.
    try {
      c->OnPointerDown();
    } catch (const std::exception& e) {
      LogError("OnPointerDown of ", c->typeName(), " on '", object.name(), "' threw: ", e.what());
    } catch (...) {
      LogError("OnPointerDown of ", c->typeName(), " on '", object.name(), "' threw");
    }
  }
}

UiSystem::Press* UiSystem::FindPress(int finger) {
  for (Press& p : presses_)
    if (p.finger == finger) return &p;
  return nullptr;
}

bool UiSystem::PointerDown(int finger, Vec2 position) {
  // A finger holds at most one press, so one left over from an earlier touch is dropped first.
  std::erase_if(presses_, [&](const Press& p) { return p.finger == finger; });
  Hit hit = HitTestDetailed(position);
  if (hit.object) {
    // PointerPressed below may destroy the touched object, so it is looked up again through this
    // handle before delivery.
    Handle<GameObject> object(hit.object);
    if (Selectable* control = ControlOf(hit.object, *hit.canvas)) {
      Rect rect;
      bool interactable = false;
      if (control->interactable && ControlNode(*control, rect, interactable) && interactable) {
        presses_.push_back({finger, Handle<Selectable>(control), Handle<Canvas>(hit.canvas)});
        control->PointerPressed(finger, hit.canvas->ScreenToCanvas(position), rect);
      }
    }
    if (GameObject* o = object.get()) DeliverPointerDown(*o);
    // The touch counts as taken even when the control is not interactable, so a disabled button
    // does not let it through to the world.
    return true;
  }
  PhysicsWorld* physics = scene().FindSystem<PhysicsWorld>();
  Camera* camera = Camera::main(scene());
  if (physics && camera) {
    physics->OverlapPoint(camera->ScreenToWorldPoint(position), worldHits_);
    // An object with several colliders under the point gets the event once. The owners are
    // gathered as handles first, since a handler may destroy or deactivate one whose turn is still
    // to come.
    std::vector<Handle<GameObject>> owners;
    for (const ColliderHit& h : worldHits_)
      if (h.owner && std::find(owners.begin(), owners.end(), Handle<GameObject>(h.owner)) == owners.end())
        owners.emplace_back(h.owner);
    for (auto& o : owners)
      if (GameObject* g = o.get(); g && g->activeInHierarchy()) DeliverPointerDown(*g);
  }
  return false;
}

void UiSystem::PointerMove(int finger, Vec2 position) {
  Press* press = FindPress(finger);
  if (!press) return;
  Selectable* control = press->control.get();
  Canvas* canvas = press->canvas.get();
  if (!control || !canvas) return;
  Rect rect;
  bool interactable = false;
  if (!ControlNode(*control, rect, interactable)) return;
  Hit hit = HitTestDetailed(position);
  // Inside means that the topmost element under the finger belongs to this control, so being
  // covered by another element counts as outside. The drag is reported either way.
  bool inside = hit.object && ControlOf(hit.object, *hit.canvas) == control;
  control->PointerDragged(finger, canvas->ScreenToCanvas(position), rect, inside);
}

void UiSystem::PointerUp(int finger, Vec2 position, bool canceled) {
  Press* press = FindPress(finger);
  if (!press) return;
  // The handle is copied because the erase below invalidates the Press pointer. The press is gone
  // before PointerReleased runs, so whatever that sets off no longer finds it.
  Handle<Selectable> control = press->control;
  std::erase_if(presses_, [&](const Press& p) { return p.finger == finger; });
  Selectable* c = control.get();
  if (!c) return;
  bool over = false;
  if (!canceled) {
    Hit hit = HitTestDetailed(position);
    Rect rect;
    bool interactable = false;
    // The order matters: ControlNode fills in interactable before it is read. A group that became
    // non-interactable during the press makes the release count as not over.
    over = hit.object && ControlOf(hit.object, *hit.canvas) == c && ControlNode(*c, rect, interactable) && interactable;
  }
  c->PointerReleased(finger, over, canceled);
}

void UiSystem::SetTextScale(float scale) {
  // Clamping would let NaN through, so values that are not finite become 1. Otherwise 5 becomes 3
  // and 0.2 becomes 0.5.
  textScale_ = std::isfinite(scale) ? std::clamp(scale, 0.5f, 3.0f) : 1.0f;
}

void UiSystem::DrawOverlay(Renderer& renderer) {
  // Transitions are applied before any canvas is drawn, so a change shows in the same frame. A
  // control with no place under an active canvas goes by its own flag alone.
  for (Selectable* s : selectables_) {
    Rect rect;
    bool interactable = false;
    bool placed = ControlNode(*s, rect, interactable);
    s->ApplyTransition(s->interactable && (!placed || interactable));
  }
  for (Canvas* c : ScreenCanvasesInDrawOrder()) DrawCanvas(*c, renderer);
}

void UiSystem::DrawCanvas(Canvas& canvas, Renderer& renderer) {
  float ppu = canvas.scaleFactor();
  WalkCanvas(canvas, [&](const UiNode& n) {
    if (n.alpha <= 0) return false;  // nothing below a fully transparent group shows
    Rect screen = canvas.CanvasToScreen(n.rect);
    for (const auto& c : n.object.components()) {
      auto* e = dynamic_cast<UiElement*>(c.get());
      if (e && e->enabled()) e->DrawUi(UiDraw{renderer, canvas, screen, n.alpha, ppu, textScale_});
    }
    return true;
  });
}

}  // namespace engine
