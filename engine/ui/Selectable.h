#pragma once
// Base of the UI controls a touch can press: Button and Slider. A control that is not
// interactable (or sits under a CanvasGroup that is not) still takes the touch, so it
// never falls through to the battlefield, but does nothing with it.
//
// The pressed and disabled looks tint the target graphic (by default the Graphic on the
// same object); a button can also swap the picture while pressed.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Selectable : public UiElement {
 public:
  bool interactable = true;
  Handle<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  static void DeclareFields(Fields<Selectable>& f);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  bool IsRaycastTarget() const override { return true; }
  bool isPressed() const { return pressFinger_ >= 0 && pressInside_; }

  // ---- driven by the UI system --------------------------------------------------------
  // A touch went down on this control (only called while it is interactable).
  virtual void PointerPressed(int finger, Vec2 canvasPoint, const Rect& canvasRect);
  virtual void PointerDragged(int finger, Vec2 canvasPoint, const Rect& canvasRect, bool inside);
  // `over` tells whether the touch ended on this control.
  virtual void PointerReleased(int finger, bool over, bool canceled);
  // Sets the target graphic's look for this frame.
  virtual void ApplyTransition(bool effectivelyInteractable);
  int pressFinger() const { return pressFinger_; }

 protected:
  int pressFinger_ = -1;
  bool pressInside_ = false;

 private:
  friend class UiSystem;
  int uiSlot_ = -1;  // its place in the UI system's list
};

}  // namespace engine
