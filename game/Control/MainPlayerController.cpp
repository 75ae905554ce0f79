/*
 * Hands the pointer query to the Ability helper with this component's own scene, keeping no state.
 */
#include "game/Control/MainPlayerController.h"

#include "engine/core/Scene.h"
#include "game/Ability/PointerAim.h"

namespace Kestrow::Control {

std::optional<engine::Vec2> MainPlayerController::GetMousePosition() const {
  return Ability::GetMousePosition(scene());
}

}  // namespace Kestrow::Control
