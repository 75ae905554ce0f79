#pragma once
// EnemyController: the behaviour of an enemy unit. So far only the mark of a powerful wave,
// which the enemy applies to itself when its full behaviour is in.
#include "engine/core/GameObject.h"

namespace Kestrow::Control {

class EnemyController : public engine::Component {
 public:
  bool isPowerful = false;
  float powerRange = 0;  // percent

  void TriggerStrengthState(float range) {
    isPowerful = true;
    powerRange = range;
  }
};

}  // namespace Kestrow::Control
