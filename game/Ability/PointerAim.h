#pragma once
// Where the pointer points on the battlefield, for the aiming strategies' pointer mode: the
// world point under the mouse, if a collider of the given layers is there.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Scene;
}

namespace Kestrow::Ability {

// The pointer in world units (main camera); null without a camera.
std::optional<engine::Vec2> GetMousePosition(engine::Scene& scene);
// A zero-length ray at the pointer against the named layers (none named: every layer).
std::optional<engine::Vec2> PointerHit(engine::Scene& scene, const std::vector<std::string>& layers);
// A touch's screen position in world units (main camera); null without a camera.
std::optional<engine::Vec2> ScreenToWorld(engine::Scene& scene, engine::Vec2 screen);

}  // namespace Kestrow::Ability
