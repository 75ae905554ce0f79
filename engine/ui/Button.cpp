/*
 * Turns a finger's release over the control into onClick, and swaps the target image's picture
 * while the control is pressed. The base class keeps the press state and the tint; the overrides
 * here call it and add the click and the picture.
 */
#include "engine/ui/Button.h"


#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ContentFile.h"
#include "engine/ui/Image.h"

namespace engine {

void Button::DeclareFields(Fields<Button>& f) {
  f.Inherit<Selectable>();
  f.Add("pressedSprite", &Button::pressedSprite);
}

void Button::Validate(std::vector<std::string>& problems) const {
  CheckContentFile(gameObject().scene().assets(), "sprites", "sprite", pressedSprite, problems);
}

void Button::Click() {
  if (interactable && isActiveAndEnabled()) onClick.Raise();
}

void Button::PointerReleased(int finger, bool over, bool canceled) {
  // Must be read before the base call, which resets pressFinger_ to -1 when the finger matches.
  bool wasMine = finger == pressFinger_;
  Selectable::PointerReleased(finger, over, canceled);
  if (wasMine && over && !canceled && interactable && isActiveAndEnabled()) onClick.Raise();
}

void Button::ApplyTransition(bool effectivelyInteractable) {
  Selectable::ApplyTransition(effectivelyInteractable);
  // An empty override brings the image back to its own sprite.
  if (auto* image = dynamic_cast<Image*>(targetGraphic.get()))
    image->SetOverrideSprite(isPressed() && effectivelyInteractable ? std::string_view(pressedSprite) : std::string_view());
}

}  // namespace engine
