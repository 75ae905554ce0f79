#pragma once
// WarriorSummonControl: the melee summon. After a short start it picks an enemy (the nearest
// one, spread over the wave through the summon team's table; a big summon goes straight for
// mini-bosses, bosses and the car), runs to a spot beside it, engages it (the enemy turns to
// fight back, unless it is already striking the tower or is a boss or the car) and strikes it
// at its hit rate. When the target dies or vanishes it stands idle for a moment, then searches
// again. It hunts in physics steps; the enemies come from the EnemyRegistry, never from a
// scene search.
//
// The animator on the body has the triggers "run", "attack", "idle" and "runToIdle"; each
// state change resets the other three and sets its own.
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/LazyValue.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
}
namespace Kestrow::Stats {
class Health;
}

namespace Kestrow::Control {

class SummonTeamControl;

class WarriorSummonControl : public engine::Component {
 public:
  static constexpr float maxEnemyPositionX = 11.2f;  // enemies further right are not yet on the field
  static constexpr float searchCountdown = 0.1f;     // seconds after a pause before the search runs
  static constexpr float kNoDistance = 100;          // currentDistance when nothing was seen

  // ---- authored ----
  float startingDelay = 0.25f;  // seconds of doing nothing after it appears
  float hitDistance = 1;        // engagement range factor (compared with a squared distance)
  float hitDistanceX = 0.5f;    // horizontal offset of the fighting spot from the enemy
  float damageDelay = 0.5f;     // wind-up of the first strike of an attack, seconds
  float idleDelay = 0.5f;       // pause after losing a target, seconds
  float maxDistanceLVL2 = 8;    // a big summon's reach for special enemies in one-by-one mode
  bool isBigSummon = false;

  // ---- found on creation ----
  engine::Handle<engine::GameObject> body;  // the Health body; the animator sits on it
  engine::Handle<engine::Animator> animator;
  engine::Vec2 objectScale{1, 1};  // the body's local scale at start (facing right)

  // ---- run time ----
  engine::LazyValue<double> damage{[this] { return StatDamage(); }};
  engine::LazyValue<float> hitRate{[this] { return StatHitRate(); }};  // strikes per second
  engine::LazyValue<float> speed{[this] { return StatSpeed(); }};      // units per second
  float currentDistance = kNoDistance;  // smallest distance seen since the last pause
  engine::Handle<engine::GameObject> target;
  float distanceToTarget = 0;  // squared distance to the fighting spot
  float startingTime = 0;      // seconds since it appeared
  float searchTimer = 0;       // seconds since the last pause
  bool isIdle = false;

  static void DeclareFields(engine::Fields<WarriorSummonControl>& f);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;

  // Empowerment: the damage grows by `percentage` percent of its current value.
  void IncreaseDamage(float percentage);

  bool IsAttacking() const { return attack_.set; }
  // The fighting spot beside `enemyPosition`: on the enemy's left when it stands to the
  // right of the warrior and right of the field's centre, on its right otherwise.
  engine::Vec2 FightingSpot(engine::Vec2 enemyPosition) const;

 private:
  struct RoutineSlot {
    engine::RoutineHandle handle;
    bool set = false;
  };
  enum class Pose { Run, Attack, Idle };

  double StatDamage() const;
  float StatHitRate() const;
  float StatSpeed() const;
  void FindTeam();
  void Search();
  void Select(engine::GameObject& enemy);
  void ForgetDistances();
  void Act();
  bool CloseEnough(engine::Vec2 spot) const;
  void MoveToTarget(engine::Vec2 spot);
  void Engage(engine::GameObject& enemy);
  void HitEnemy();
  bool TargetAlive() const;
  void Face(engine::Vec2 point);
  void SetPose(Pose pose);
  void StartPause();
  void Begin(RoutineSlot& slot, engine::Routine routine);
  void Stop(RoutineSlot& slot);

  engine::Routine AttackBehaviour();
  engine::Routine CancelAttack();

  engine::Handle<Stats::Health> health_;
  engine::Handle<Stats::Health> targetHealth_;
  engine::Handle<SummonTeamControl> team_;
  // The candidates of the current search: only the smallest distance and the first enemy
  // seen at it are ever read back, so that is all that is kept (no map per step).
  float nearestKey_ = std::numeric_limits<float>::infinity();
  engine::Handle<engine::GameObject> nearestRecorded_;
  bool hadTarget_ = false;  // a target was selected and has not been given up yet
  RoutineSlot attack_, pause_;
  bool registered_ = false;
};

}  // namespace Kestrow::Control
