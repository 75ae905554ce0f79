/*
 * Tracks the one finger that holds a control and turns that state into a tint on the target
 * graphic. A press stores the finger, drags update whether it is inside, and the release clears
 * both; ApplyTransition then reads the result.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Selectable::DeclareFields(Fields<Selectable>& f) {
  f.Add("interactable", &Selectable::interactable);
  f.Add("targetGraphic", &Selectable::targetGraphic);
  f.Add("normalColor", &Selectable::normalColor);
  f.Add("pressedColor", &Selectable::pressedColor);
  f.Add("disabledColor", &Selectable::disabledColor);
}

void Selectable::Awake() {
  // An authored target wins; the lookup may also find nothing, so later uses check for null.
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() { scene().System<UiSystem>().RegisterSelectable(*this); }

void Selectable::OnDisable() {
  // Forgetting the finger here keeps a control disabled in mid-press from still counting as
  // pressed when it is enabled again.
  pressFinger_ = -1;
  pressInside_ = false;
  if (UiSystem* ui = scene().FindSystem<UiSystem>()) ui->UnregisterSelectable(*this);
  if (Graphic* g = targetGraphic.get()) g->SetStateTint(Color::White());
}

void Selectable::PointerPressed(int finger, Vec2, const Rect&) {
  pressFinger_ = finger;
  pressInside_ = true;
}

void Selectable::PointerDragged(int finger, Vec2, const Rect&, bool inside) {
  // Sliding off ends the pressed look but keeps the finger, so sliding back on restores it.
  if (finger == pressFinger_) pressInside_ = inside;
}

void Selectable::PointerReleased(int finger, bool, bool) {
  if (finger != pressFinger_) return;
  pressFinger_ = -1;
  pressInside_ = false;
}

void Selectable::ApplyTransition(bool effectivelyInteractable) {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  // Disabled wins over pressed when both hold.
  g->SetStateTint(!effectivelyInteractable ? disabledColor : isPressed() ? pressedColor : normalColor);
}

}  // namespace engine
