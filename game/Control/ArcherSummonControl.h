#pragma once
// ArcherSummonControl: the ranged summon. Every frame it looks over the enemies (from the
// EnemyRegistry, dead ones included, in the order they came) and takes the last one of the
// walk that stands within reach; from its first reach on it throws its projectile at its
// target at its hit rate until it is removed. It never lets go of a target: it keeps
// throwing at it while it exists, in reach or not. Its damage is a fixed authored number.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
}

namespace Kestrow::Control {

class SummonTeamControl;

class ArcherSummonControl : public engine::Component {
 public:
  // ---- authored ----
  engine::Handle<engine::GameObject> projectile;  // template
  float hitDistance = 1;                          // reach
  float hitRate = 1;                              // throws per second
  float firstThrowingDelay = 0.5f;                // seconds before the first throw
  float maxEnemyPositionX = 32;                   // enemies further right stop the walk
  engine::Handle<engine::GameObject> projectileTransform;  // throw origin; our own when unset
  float projectileLifetime = 5;                   // seconds a thrown projectile lasts at most
  int64_t damage = 10;                            // given to every projectile

  // ---- run time ----
  engine::Handle<engine::GameObject> target;
  bool wasProjectileDelayed = false;  // the first throw has been made

  static void DeclareFields(engine::Fields<ArcherSummonControl>& f);

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  bool IsAttacking() const { return attack_.set; }

 private:
  struct RoutineSlot {
    engine::RoutineHandle handle;
    bool set = false;
  };

  void Throw();
  engine::Routine AttackBehaviour();

  engine::Handle<engine::Animator> animator_;
  engine::Handle<SummonTeamControl> team_;  // leaving the field also leaves its table
  RoutineSlot attack_;
  bool registered_ = false;
};

}  // namespace Kestrow::Control
