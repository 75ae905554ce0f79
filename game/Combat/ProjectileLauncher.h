#pragma once
// ProjectileLauncher: the ranged attack of the player's side. Every placed ent, fixture and
// other shooting unit carries one. During a battle it picks an enemy (nearest among those
// it considers, spread over the wave through the team table) and, at its hit rate, fires
// its projectile at it. Abilities raise and lower its hit rate and damage for a while.
#include <cstddef>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/LazyValue.h"

namespace Kestrow::Core {
class ShowHideGameobjects;
}
namespace Kestrow::Stats {
class Health;
}
namespace Kestrow::Control {
class EnemyController;
class EnemySlotTree;
}

namespace Kestrow::Combat {

class ProjectileLauncherTeamControl;

class ProjectileLauncher : public engine::Component {
 public:
  static constexpr float maxEnemyPositionX = 12.5f;  // enemies further right are not yet on the field
  static constexpr float kNoDistance = 100;          // currentDistance when nothing was recorded

  // ---- authored ----
  engine::Handle<engine::GameObject> projectile;  // template
  float hitRate = 1;                              // shots per second; 0 never fires
  bool isTargetChangeable = false;                // choose again after every shot
  bool isSummon = false;                          // drives its summon's "attack" / "idle" animation
  engine::Handle<engine::GameObject> projectileTransform;  // where shots appear; our own when unset

  // ---- run time ----
  engine::Handle<engine::GameObject> currentProjectile;  // the last shot fired
  engine::LazyValue<double> damage{[this] { return InitialDamage(); }};
  float timeSinceLastShot = std::numeric_limits<float>::infinity();  // seconds; a fresh launcher may fire at once
  float currentDistance = kNoDistance;  // the smallest distance recorded since the memory was last cleared
  engine::Handle<engine::GameObject> target;

  static void DeclareFields(engine::Fields<ProjectileLauncher>& f);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  void SelectTarget();
  // The same selection by a walk over every enemy of the registry: what SelectTarget is
  // checked against, and what it does itself when the distances were set by hand.
  void SelectTargetByWalk();
  void Attack();

  // factor 1 + changingPercentage / 100: multiplied in when increasing, divided out when not.
  void ChangeHitRate(float changingPercentage, bool isIncreasing);
  void ChangeDamage(float changingPercentage, bool isIncreasing);
  void RegenerateDamage();        // the endless-scaling damage, whatever the launcher's kind
  void RegenerateDamageValues();  // the damage its kind starts with
  void ResetLauncher();

  // The enemy recorded under the smallest distance (the one selection takes), if any.
  engine::GameObject* NearestRecorded() const { return nearestRecorded_.get(); }
  // Its distance, as it was when it was recorded; meaningful while one is recorded.
  float NearestDistance() const { return nearestKey_; }

 private:
  // A factor of 0 (a change of -100 %) cannot be divided out again; while one is applied
  // the value is held at 0 and the value before it is kept (with later factors applied to
  // it), so undoing it restores that value instead of dividing by zero.
  struct Scaled {
    int zeroFactors = 0;
    double heldValue = 0;
    double Change(double current, double factor, bool isIncreasing);
  };

  void FindGameController();
  double InitialDamage() const;
  double EndlessDamage() const;
  void ForgetDistances();
  void SetSummonAnimation(bool attacking);
  void Consider(Control::EnemyController& enemy, bool oneByOne, engine::Vec2 here);
  bool DistancesAsSelectionsLeaveThem() const;
  void SelectInStretch(const Control::EnemySlotTree& index, size_t from, size_t to, bool oneByOne, engine::Vec2 here,
                       bool& passedOver);

  engine::Handle<Core::ShowHideGameobjects> gameController_;
  engine::Handle<ProjectileLauncherTeamControl> team_;
  // The distance memory: target selection keeps only the smallest distance ever recorded and
  // the first enemy recorded under it, which is all the selection ever reads back.
  bool hasRecorded_ = false;
  float nearestKey_ = 0;
  engine::Handle<engine::GameObject> nearestRecorded_;
  engine::Handle<Stats::Health> targetHealth_;  // the target's, read every frame
  Scaled hitRateScale_, damageScale_;
  bool registered_ = false;

  friend class LauncherRegistry;
  int registryIndex_ = -1;  // its place in the registry's list, -1 while out
};

}  // namespace Kestrow::Combat
