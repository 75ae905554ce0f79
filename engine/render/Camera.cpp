/*
 * Converts between world units, with y up, and screen pixels, with y down, using the object's
 * position and the current screen size. Nothing is cached, so a moved camera or resized window
 * counts from the next call. Enabling and disabling keep the render system's list of cameras
 * current, and main asks that system for its choice.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {

void Camera::DeclareFields(Fields<Camera>& f) {
  f.Add("orthographicSize", &Camera::orthographicSize);
  f.Add("backgroundColor", &Camera::backgroundColor);
}

void Camera::OnEnable() { scene().System<RenderSystem>().RegisterCamera(*this); }

void Camera::OnDisable() {
  if (RenderSystem* rs = scene().FindSystem<RenderSystem>()) rs->UnregisterCamera(*this);
}

void Camera::Validate(std::vector<std::string>& problems) const {
  if (!(orthographicSize > 0)) problems.push_back("orthographicSize must be above 0");
}

// The default size on a 1080-pixel-high screen gives 1080 / 11.25 = 96. The fallback of 1 keeps
// the division valid for a size of zero or less.
float Camera::PixelsPerUnit() const {
  float size = orthographicSize > 0 ? orthographicSize : 1;
  return float(Screen().height()) / (2 * size);
}

// At 96 pixels per unit on a 1920x1080 screen, with the camera at the origin, world (1, 1) lands
// on (1056, 444).
Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  Vec2 eye = transform().position();
  float ppu = PixelsPerUnit();
  return {float(Screen().width()) * 0.5f + (world.x - eye.x) * ppu,
          float(Screen().height()) * 0.5f - (world.y - eye.y) * ppu};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
  Vec2 eye = transform().position();
  float ppu = PixelsPerUnit();
  return {eye.x + (screen.x - float(Screen().width()) * 0.5f) / ppu,
          eye.y - (screen.y - float(Screen().height()) * 0.5f) / ppu};
}

Rect Camera::ViewRect() const {
  float ppu = PixelsPerUnit();
  Vec2 eye = transform().position();
  float w = float(Screen().width()) / ppu, h = float(Screen().height()) / ppu;
  return {eye.x - w * 0.5f, eye.y - h * 0.5f, w, h};
}

Camera* Camera::main(Scene& scene) {
  RenderSystem* rs = scene.FindSystem<RenderSystem>();
  return rs ? rs->mainCamera() : nullptr;
}

}  // namespace engine
