#pragma once
// The root of a piece of UI. A screen canvas covers the window: its units are "reference
// pixels" scaled so the reference resolution's height fills the screen's height (by
// default), so a layout authored at 1920x1080 works on every landscape phone from 16:9 to
// 21:9 — a wider screen just has more canvas units across. Screen canvases draw over the
// world, higher sortingOrder on top.
//
// A world canvas is a piece of UI that lives on a world object (a health bar over a
// unit): its units are world units, its `size` is centred on the object, and it is drawn
// among the sprites on its sorting layer. World canvases only display; they take no
// touches, so a bar over an enemy never blocks the battlefield.
//
// Canvas units have y up, with the origin at the canvas's bottom-left corner.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Fields.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderSystem.h"

namespace engine {

class Camera;

enum class CanvasRenderMode { ScreenSpace, WorldSpace };

template <>
struct EnumTraits<CanvasRenderMode> {
  static constexpr std::pair<std::string_view, CanvasRenderMode> values[] = {
      {"ScreenSpace", CanvasRenderMode::ScreenSpace}, {"WorldSpace", CanvasRenderMode::WorldSpace}};
};

class Canvas : public Component, public WorldDrawable {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 1;  // 0: scale with the width, 1: with the height
  int sortingOrder = 0;
  // World canvases only.
  std::string sortingLayer = "Default";
  Vec2 size{1, 1};

  static void DeclareFields(Fields<Canvas>& f);

  void OnEnable() override;
  void OnDisable() override;
  void Validate(std::vector<std::string>& problems) const override;

  bool isWorldSpace() const { return renderMode == CanvasRenderMode::WorldSpace; }
  // False for a canvas inside another canvas: the outer one lays it out and draws it.
  bool isRootCanvas() const;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas's own rectangle in canvas units.
  Rect rootRect() const;
  // Canvas units <-> screen pixels.
  Rect CanvasToScreen(const Rect& r) const;
  Vec2 CanvasToScreen(Vec2 p) const;
  Vec2 ScreenToCanvas(Vec2 screen) const;

  // WorldDrawable
  int drawLayer() const override;
  int drawOrder() const override { return sortingOrder; }
  uint64_t drawSequence() const override;
  void DrawWorld(Renderer& renderer, const Camera& camera) override;

 private:
  friend class UiSystem;
  const Camera* WorldCamera() const;
  int uiSlot_ = -1;  // its place in the UI system's list
};

}  // namespace engine
