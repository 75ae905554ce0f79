#pragma once
// FPSControl: development display of the frame rate, refreshed twice a second on the Text of
// its own object. Not part of the player's screen.
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"

namespace Kestrow {

class FPSControl : public engine::Component {
 public:
  void Start() override;

 private:
  engine::Routine ShowFps();
  engine::RoutineHandle running_;
};

}  // namespace Kestrow
