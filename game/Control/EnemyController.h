#pragma once
// EnemyController: the behaviour of every enemy unit. An enemy walks left towards the tower,
// stops once it is within `hitDistance` of it and attacks it, in melee through the tower's
// Health or by throwing its projectile. A summoned warrior can engage it on the way; it then
// turns to fight that warrior instead. It also carries the reactions that shots and
// abilities impose on it: slowing and freezing, being pushed back, poison, and being lifted
// by wind and dropped. Its death is handled by Health.
//
// Each long behaviour is a timed routine (Update Method for walking, routines for the
// attacks and effects). A routine's "slot" is set from the moment it starts until it is
// stopped or clears itself: a routine that ended on its own without clearing its slot (an
// attack on a tower that no longer exists) still counts as running, which keeps the enemy
// where it is.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LazyValue.h"
#include "engine/core/Math.h"
#include "engine/core/TransformListener.h"
#include "engine/routine/Routine.h"
#include "game/EnemyType.h"

namespace engine {
class Animator;
class Rigidbody2D;
}  // namespace engine

namespace Kestrow::Combat {
class ProjectileLauncherTeamControl;
}
namespace Kestrow::Stats {
class Health;
}

namespace Kestrow::Control {

class EffectSymbolController;
class EnemyRegistry;

class EnemyController : public engine::Component {
 public:
  static constexpr float kSummonLeashDistance = 10;  // a summon farther than this is let go

  // ---- authored ----
  float hitDistance = 2;                              // attacks when |x - tower x| is below this
  engine::Handle<engine::GameObject> body;            // the visual body; its animator is ours
  float damageDelay = 0.5f;                           // melee: wind-up of the first blow, seconds
  EnemyType enemyType = EnemyType::Normal;
  engine::Handle<engine::GameObject> projectile;      // template; set: throws instead of hitting
  engine::Handle<engine::GameObject> projectileTransform;  // throw origin; our own when unset
  float projectileDelay = 0;                          // ranged: wind-up of the first throw, seconds

  // ---- run time ----
  float powerRange = 0;  // percent, set by the spawner for a powerful wave
  bool isPowerful = false;
  engine::LazyValue<double> damage{[this] { return InitialDamage(); }};
  engine::LazyValue<float> hitRate{[this] { return StatHitRate(); }};  // attacks per second
  engine::LazyValue<float> speed{[this] { return StatSpeed(); }};      // units per second
  float firstSpeed = 0;
  float firstHitRate = 0;
  float firstAnimatorSpeed = 1;
  float currentSpeed = 0;  // what slows and pushes scale and recover to
  bool isFreezed = false;
  engine::Handle<engine::GameObject> tower;
  engine::Handle<Stats::Health> towerHealth;
  engine::Handle<engine::GameObject> summon;  // the warrior this enemy fights
  engine::Handle<engine::Rigidbody2D> rigidBody;
  engine::Vec2 positiveScale{1, 1};        // facing left, as authored
  engine::Vec2 positiveSliderScale{1, 1};
  engine::Handle<engine::GameObject> sliderObject;
  bool isSliderExists = false;
  float timeSinceLastAttack = 0;
  bool isAttackingMode = false;
  bool isAnimationDelayed = false;  // the first blow of this engagement has been made
  bool isSlowed = false;            // a slow routine runs
  float remainingFreezingTime = 0;

  static void DeclareFields(engine::Fields<EnemyController>& f);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  void TriggerStrengthState(float range);
  void StrengthenEnemy(float range);
  // slowRange is the speed factor: 0 freezes, 0.3 leaves 30 % of the normal speed.
  void StartFreezeEnemyCoroutine(float freezingTime, float slowRange, bool isContinuous, const std::string& effectIcon);
  void StopFreezeEnemyCoroutine();
  void StartForceEffect(float forceAmount, float forceTime);
  void StartPoisonEffect(engine::GameObject* instigator, double poisonDamage, int count, float poisonDelay,
                         const std::string& effectIcon);
  void StartWindEffectCoroutine(float firstPointY, float height, float damagePercentage, engine::GameObject* instigator);
  void TriggerEnemy(engine::GameObject* newSummon);

  float GetMaxSpeed() const { return firstSpeed; }
  float GetCurrentSpeed() { return speed.value(); }
  engine::GameObject* GetBody() const { return body.get(); }
  EnemyType GetEnemyType() const { return enemyType; }
  bool IsAttackingMode() const { return towerAttack_.set; }
  bool IsSummonAttackSet() const { return summonAttack_.set; }
  bool IsSlowRunning() const { return freeze_.set; }
  bool IsPoisonRunning() const { return poison_.set; }
  bool IsWindRunning() const { return wind_.set; }
  // The enemy's own Health, looked up once on creation.
  Stats::Health* GetHealth() const;
  bool IsDead() const;
  // How many entries of the launchers' team table aim at this enemy: the one-by-one sharing
  // asks it of every enemy a selection walks, so it is kept here rather than looked up.
  int aimingLaunchers() const { return aimingLaunchers_; }

 private:
  struct RoutineSlot {
    engine::RoutineHandle handle;
    bool set = false;
  };

  double InitialDamage() const;
  float StatHitRate() const;
  float StatSpeed() const;
  bool IsRanged() const { return static_cast<bool>(projectile); }
  bool InTowerReach() const;
  void Begin(RoutineSlot& slot, engine::Routine routine);
  void Stop(RoutineSlot& slot);
  void StopAttackRoutines();
  void StartAttackAnimation();
  void StopAttackAnimation();
  void SetAnimatorSpeed(float value);
  void SetFacing(engine::Vec2 scale, engine::Vec2 sliderScale);
  void CancelSummonEngagement();
  void AttackBehaviour(engine::GameObject& target);
  void SpawnProjectile(engine::GameObject& target);
  void TintBody(engine::Color color);
  // Waits about one frame of the slow countdown. While the game is paused no time passes,
  // so it waits for the next frame rather than for a time worked out from a zero scale.
  engine::WaitSeconds CountdownWait() const;

  engine::Routine AttackTower();
  engine::Routine AttackSummon();
  engine::Routine FreezeEnemy(float freezingTime, float slowRange, std::string effectIcon);
  engine::Routine ForceEffect(float forceAmount, float forceTime);
  engine::Routine PoisonEffect(engine::Handle<engine::GameObject> instigator, double poisonDamage, int count,
                               float poisonDelay, std::string effectIcon);
  engine::Routine WindEffect(float firstPointY, float height, float damagePercentage,
                             engine::Handle<engine::GameObject> instigator);

  engine::Handle<Stats::Health> health_;
  engine::Handle<engine::Animator> animator_;
  engine::Handle<EffectSymbolController> effectSymbols_;
  RoutineSlot towerAttack_, summonAttack_, freeze_, poison_, wind_;
  bool registered_ = false;

  // Tells the registry of every move of this enemy, for its selection index.
  class MoveReport final : public engine::TransformListener {
   public:
    explicit MoveReport(EnemyController* owner) : owner_(owner) {}
    void TransformChanged(engine::Transform&) override;

   private:
    EnemyController* owner_;
  };
  void ReportChange();

  friend class EnemyRegistry;
  friend class Combat::ProjectileLauncherTeamControl;
  int registryIndex_ = -1;  // its place in the registry's list, -1 while out
  int aimingLaunchers_ = 0;
  EnemyRegistry* registry_ = nullptr;  // while registered
  int changedAt_ = -1;                 // its place in the registry's list of changed enemies, -1: none
  MoveReport moves_{this};             // listens while registered
};

}  // namespace Kestrow::Control
