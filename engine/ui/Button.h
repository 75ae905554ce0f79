#pragma once
// A button: raises onClick when a touch that went down on it comes up on it again.
// Handlers are added and removed at run time (onClick.Subscribe / Unsubscribe, or
// Subscribe(owner, ...) to drop the handler with its owner).
//
//   { "type": "Button", "pressedSprite": "ui/button_pressed.svg" }
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  Event onClick;
  std::string pressedSprite;  // shown on the target image while pressed; empty: tint only

  static void DeclareFields(Fields<Button>& f);
  void Validate(std::vector<std::string>& problems) const override;

  // Raises onClick as a tap would (tests, keyboard shortcuts); ignored when not interactable.
  void Click();

  void PointerReleased(int finger, bool over, bool canceled) override;
  void ApplyTransition(bool effectivelyInteractable) override;
};

}  // namespace engine
