#pragma once
// Base of the components a canvas draws and hit-tests (Image, Text, Button, Slider).
#include "engine/core/Component.h"
#include "engine/render/Rect.h"
#include "engine/render/Renderer.h"

namespace engine {

class Canvas;

// What an element needs to draw itself.
struct UiDraw {
  Renderer& renderer;
  const Canvas& canvas;
  Rect screenRect;   // the element's rectangle in screen pixels
  float alpha;       // from the CanvasGroups above
  float pixelsPerUnit;  // screen pixels per canvas unit
  float textScale = 1;  // the player's text size (UiSystem::textScale)
};

class UiElement : public Component {
 public:
  virtual void DrawUi(const UiDraw& /*draw*/) {}
  // Whether a touch inside the element's rectangle lands on it (and not on what is behind).
  virtual bool IsRaycastTarget() const { return false; }
};

// An element that shows something: a picture or a text, with a colour.
class Graphic : public UiElement {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  bool IsRaycastTarget() const override { return raycastTarget; }

  // Multiplied into the colour: the pressed or disabled look a button gives its graphic.
  Color stateTint() const { return stateTint_; }
  void SetStateTint(Color c) { stateTint_ = c; }

 protected:
  Color stateTint_ = Color::White();
};

inline Color MultiplyColor(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine
