#pragma once
// The orthographic view onto the world. The camera looks at its object's position (move
// the object to shake the camera) and shows `orthographicSize` * 2 world units from the
// bottom to the top of the screen; the width follows the screen's aspect, so a wider
// phone sees more of the battlefield at the sides.
//
// Screen points are pixels from the top-left corner of the window (y down), the same
// pixels that touches and the pointer report.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class Scene;

class Camera : public Component {
 public:
  float orthographicSize = 5.625f;  // half the visible height, world units
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1};

  static void DeclareFields(Fields<Camera>& f);

  void OnEnable() override;
  void OnDisable() override;
  void Validate(std::vector<std::string>& problems) const override;

  Vec2 WorldToScreenPoint(Vec2 world) const;
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  // Screen pixels per world unit at the current screen height.
  float PixelsPerUnit() const;
  // The world area the camera shows.
  Rect ViewRect() const;

  // The camera on the object tagged "MainCamera", else the first enabled camera; null when
  // the scene has none.
  static Camera* main(Scene& scene);
};

}  // namespace engine
