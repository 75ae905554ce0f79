/*
 * Turns screen positions into world points through the main camera and, for the pointer, looks for
 * a collider at that point. PointerHit builds on GetMousePosition, which builds on ScreenToWorld,
 * so a missing camera comes up the chain as an empty result.
 */
#include "game/Ability/PointerAim.h"

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace Kestrow::Ability {

std::optional<engine::Vec2> ScreenToWorld(engine::Scene& scene, engine::Vec2 screen) {
  engine::Camera* camera = engine::Camera::main(scene);
  if (!camera) return std::nullopt;
  return camera->ScreenToWorldPoint(screen);
}

std::optional<engine::Vec2> GetMousePosition(engine::Scene& scene) {
  return ScreenToWorld(scene, scene.System<engine::Input>().mousePosition());
}

std::optional<engine::Vec2> PointerHit(engine::Scene& scene, const std::vector<std::string>& layers) {
  std::optional<engine::Vec2> pointer = GetMousePosition(scene);
  if (!pointer) return std::nullopt;
  uint32_t mask = layers.empty() ? engine::kAllLayers : engine::LayerMask(layers);
  // The direction is (0, 0), so the 1000 adds no reach: only the pointer's own spot is tested.
  auto hit = scene.System<engine::PhysicsWorld>().Raycast(*pointer, {0, 0}, 1000, mask);
  if (!hit) return std::nullopt;
  return hit->point;
}

}  // namespace Kestrow::Ability
