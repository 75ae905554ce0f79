#pragma once
// MainPlayerController: where the pointer is on the battlefield, for the aiming and the
// guides. Empty while the scene has no main camera to convert through.
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Kestrow::Control {

class MainPlayerController : public engine::Component {
 public:
  static void DeclareFields(engine::Fields<MainPlayerController>&) {}

  // The pointer's screen position in world units, through the main camera.
  std::optional<engine::Vec2> GetMousePosition() const;
};

}  // namespace Kestrow::Control
