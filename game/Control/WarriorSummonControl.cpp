#include "game/Control/WarriorSummonControl.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/routine/Wait.h"
#include "game/Control/EnemyController.h"
#include "game/Control/EnemyRegistry.h"
#include "game/Control/SummonRegistry.h"
#include "game/Control/SummonTeamControl.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/Health.h"
#include "game/Stats/InfinitiveStats.h"

namespace Kestrow::Control {

using engine::GameObject;
using engine::Vec2;

void WarriorSummonControl::DeclareFields(engine::Fields<WarriorSummonControl>& f) {
  f.Add("startingDelay", &WarriorSummonControl::startingDelay);
  f.Add("hitDistance", &WarriorSummonControl::hitDistance);
  f.Add("hitDistanceX", &WarriorSummonControl::hitDistanceX);
  f.Add("damageDelay", &WarriorSummonControl::damageDelay);
  f.Add("idleDelay", &WarriorSummonControl::idleDelay);
  f.Add("maxDistanceLVL2", &WarriorSummonControl::maxDistanceLVL2);
  f.Add("isBigSummon", &WarriorSummonControl::isBigSummon);
}

// ---- stats -----------------------------------------------------------------------------------

double WarriorSummonControl::StatDamage() const {
  auto* stats = GetComponent<Stats::BaseStats>();
  Stats::InfinitiveStats* scaling = stats ? stats->GetInfinitiveData() : nullptr;
  if (!scaling) {
    engine::LogWarning(gameObject().name(), ": a warrior without endless-scaling data strikes for no damage");
    return 0;
  }
  return scaling->GetDamage();
}

float WarriorSummonControl::StatHitRate() const {
  auto* stats = GetComponent<Stats::BaseStats>();
  return stats ? stats->GetStat(Stats::Stat::HitRate) : 0;
}

float WarriorSummonControl::StatSpeed() const {
  auto* stats = GetComponent<Stats::BaseStats>();
  return stats ? stats->GetStat(Stats::Stat::Speed) : 0;
}

void WarriorSummonControl::IncreaseDamage(float percentage) {
  damage = damage.value() * static_cast<double>(1.0f + percentage / 100.0f);
}

// ---- lifecycle -------------------------------------------------------------------------------

void WarriorSummonControl::Awake() {
  health_ = GetComponent<Stats::Health>();
  GameObject* own = health_ ? health_->GetBody() : nullptr;
  body = own ? own : &gameObject();
  animator = body->GetComponent<engine::Animator>();
  if (!animator) animator = body->GetComponentInChildren<engine::Animator>();
  FindTeam();
}

void WarriorSummonControl::FindTeam() {
  if (!team_) team_ = SummonTeamControl::Find(scene());
}

void WarriorSummonControl::OnEnable() {
  scene().System<SummonRegistry>().Add(gameObject());
  registered_ = true;
}

// Leaving the field (a new cast replaced it, the clean-up between battles, revival sources
// going inactive) also leaves the table: its enemy is free for the others again.
void WarriorSummonControl::OnDisable() {
  if (registered_) scene().System<SummonRegistry>().Remove(gameObject());
  registered_ = false;
  if (team_) team_->ForgetSummon(gameObject());
}

void WarriorSummonControl::Start() {
  FindTeam();  // a team further down the scene file is awake only now
  if (body) objectScale = body->transform().localScale();
}

// ---- every physics step -----------------------------------------------------------------------

void WarriorSummonControl::FixedUpdate() {
  if (isIdle) return;
  const float dt = time().fixedDeltaTime;
  startingTime += dt;
  searchTimer += dt;
  if (startingTime < startingDelay) return;
  if (!target) ForgetDistances();
  if (health_ && health_->IsDead()) return;
  // A target that left the scene without being seen dead is given up like a dead one: the
  // pause resets the distance memory, which would otherwise hide every farther enemy.
  if (hadTarget_ && !target) {
    StartPause();
    return;
  }
  if (searchTimer >= searchCountdown && !target) Search();
  if (target) Act();
}

// ---- search ------------------------------------------------------------------------------------

void WarriorSummonControl::ForgetDistances() {
  nearestKey_ = std::numeric_limits<float>::infinity();
  nearestRecorded_.reset();
}

void WarriorSummonControl::Search() {
  const std::vector<EnemyController*>& enemies = scene().System<EnemyRegistry>().enemies();
  if (enemies.empty()) return;
  FindTeam();
  // Nothing is created or destroyed during one search, so the mode holds for the whole walk.
  const bool oneByOne = team_ && team_->IsEnoughTargetForOneByOneAttack();
  const Vec2 here = transform().position();
  for (EnemyController* enemy : enemies) {
    if (enemy->IsDead()) continue;
    GameObject& candidate = enemy->gameObject();
    const Vec2 at = candidate.transform().position();
    const float d = Vec2::Distance(here, at);
    if (isBigSummon && enemy->GetEnemyType() != EnemyType::Normal) {
      if (at.x > maxEnemyPositionX) continue;
      if (oneByOne && d > maxDistanceLVL2) continue;
      Select(candidate);
      return;
    }
    if (oneByOne && team_->IsTargetSelectedForAnySummon(&candidate)) continue;
    // A distance already recorded keeps its first enemy.
    if (at.x < maxEnemyPositionX && d < nearestKey_) {
      nearestKey_ = d;
      nearestRecorded_ = &candidate;
    }
  }
  currentDistance = std::min(currentDistance, nearestKey_);
  if (currentDistance == kNoDistance) return;
  if (nearestRecorded_ && nearestKey_ == currentDistance) Select(*nearestRecorded_);
}

// Only a real enemy is recorded: a warrior entered against nothing would stand idle.
void WarriorSummonControl::Select(GameObject& enemy) {
  target = &enemy;
  targetHealth_ = enemy.GetComponent<Stats::Health>();
  hadTarget_ = true;
  if (team_) team_->AddTargetToDictionary(gameObject(), enemy);
  Stop(attack_);
}

// ---- acting --------------------------------------------------------------------------------------

Vec2 WarriorSummonControl::FightingSpot(Vec2 enemyPosition) const {
  const Vec2 here = transform().position();
  const bool onItsLeft = enemyPosition.x > here.x && enemyPosition.x > 0;
  return {onItsLeft ? enemyPosition.x - hitDistanceX : enemyPosition.x + hitDistanceX, enemyPosition.y};
}

bool WarriorSummonControl::CloseEnough(Vec2 spot) const {
  const Vec2 here = transform().position();
  return std::fabs(spot.y - here.y) < 0.2f && std::fabs(spot.x - here.x) < 0.15f;
}

bool WarriorSummonControl::TargetAlive() const { return target && targetHealth_ && !targetHealth_->IsDead(); }

void WarriorSummonControl::Act() {
  const Vec2 spot = FightingSpot(target->transform().position());
  if (!TargetAlive()) {
    StartPause();
    attack_ = {};
    return;
  }
  if (attack_.set && !CloseEnough(spot)) {
    StartPause();
    return;
  }
  distanceToTarget = (spot - transform().position()).SqrLength();
  if (!CloseEnough(spot)) {
    MoveToTarget(spot);
    return;
  }
  if (!attack_.set) Begin(attack_, AttackBehaviour());
}

void WarriorSummonControl::MoveToTarget(Vec2 spot) {
  SetPose(Pose::Run);
  Face(spot);
  const Vec2 here = transform().position();
  const Vec2 toSpot = spot - here;
  const float step = speed.value() * time().fixedDeltaTime;
  const float left = toSpot.Length();
  transform().SetPosition(left <= step ? spot : here + toSpot * (step / left));
  // Squared distance against a plain factor: with hitDistance 1 it engages from about 1.32.
  if (distanceToTarget <= 1.75f * hitDistance && target) Engage(*target);
}

// The enemy turns to fight, unless it already strikes the tower or is a boss or the car
// (the enemy's own rule).
void WarriorSummonControl::Engage(GameObject& enemy) {
  if (auto* controller = enemy.GetComponent<EnemyController>()) controller->TriggerEnemy(&gameObject());
}

void WarriorSummonControl::HitEnemy() {
  if (!TargetAlive()) return;
  targetHealth_->TakeDamage(&gameObject(), damage.value());
  if (target) Engage(*target);
}

void WarriorSummonControl::Face(Vec2 point) {
  if (!body) return;
  const float x = std::fabs(objectScale.x);
  body->transform().SetLocalScale({point.x >= transform().position().x ? x : -x, objectScale.y});
}

void WarriorSummonControl::SetPose(Pose pose) {
  if (!animator) return;
  static constexpr const char* kTriggers[] = {"run", "attack", "idle", "runToIdle"};
  const int own = static_cast<int>(pose);
  for (int i = 0; i < 4; ++i)
    if (i != own) animator->ResetTrigger(kTriggers[i]);
  animator->SetTrigger(kTriggers[own]);
}

// ---- routines ----------------------------------------------------------------------------------

void WarriorSummonControl::Begin(RoutineSlot& slot, engine::Routine routine) {
  slot.set = true;
  slot.handle = StartRoutine(std::move(routine));
}

void WarriorSummonControl::Stop(RoutineSlot& slot) {
  if (slot.set) StopRoutine(slot.handle);
  slot = {};
}

void WarriorSummonControl::StartPause() {
  if (!pause_.set) Begin(pause_, CancelAttack());
}

// Every strike first checks that the target is still there and alive: a target killed by
// someone else during the wind-up is not struck again.
engine::Routine WarriorSummonControl::AttackBehaviour() {
  if (target) Face(target->transform().position());
  if (!target) co_return;
  SetPose(Pose::Attack);
  co_await engine::WaitSeconds(damageDelay);
  if (!TargetAlive()) co_return;
  HitEnemy();
  for (;;) {
    co_await engine::WaitSeconds(1.0f / hitRate.value());
    if (!TargetAlive()) co_return;
    HitEnemy();
    if (!target) co_return;
  }
}

engine::Routine WarriorSummonControl::CancelAttack() {
  isIdle = true;
  ForgetDistances();
  searchTimer = 0;
  currentDistance = kNoDistance;
  target.reset();
  targetHealth_.reset();
  hadTarget_ = false;
  Stop(attack_);
  co_await engine::WaitSeconds(idleDelay);
  SetPose(Pose::Idle);
  pause_ = {};
  isIdle = false;
}

}  // namespace Kestrow::Control
