#pragma once
// Projectile: a shot in flight. So far only whether an enemy fired it, which the clean-up
// between battles looks at.
#include "engine/core/GameObject.h"

namespace Kestrow::Combat {

class Projectile : public engine::Component {
 public:
  bool isEnemyProjectile = false;
};

}  // namespace Kestrow::Combat
