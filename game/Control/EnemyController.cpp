/*
 * Chooses each frame between fighting a summon, attacking the tower and walking, and starts the
 * routine for that choice, which then times its own blows. Update and the routines meet in shared
 * fields: the slots tell what is running, `speed` drives the walk and `hitRate` spaces the
 * attacks. Slow, push and wind work by rewriting `speed`, and a slow also rewrites `hitRate`. They
 * recover to values that Start records, so Start has to run before those values mean anything.
 * Moves and death are passed on to the registry.
 */
#include "game/Control/EnemyController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Slider.h"
#include "game/Combat/Projectile.h"
#include "game/Control/EffectSymbolController.h"
#include "game/Control/EnemyRegistry.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/Health.h"
#include "game/Stats/InfinitiveStats.h"

namespace Kestrow::Control {

using engine::GameObject;
using engine::Vec2;

void EnemyController::DeclareFields(engine::Fields<EnemyController>& f) {
  f.Add("hitDistance", &EnemyController::hitDistance);
  f.Add("body", &EnemyController::body);
  f.Add("damageDelay", &EnemyController::damageDelay);
  f.Add("enemyType", &EnemyController::enemyType);
  f.Add("projectile", &EnemyController::projectile);
  f.Add("projectileTransform", &EnemyController::projectileTransform);
  f.Add("projectileDelay", &EnemyController::projectileDelay);
}

// ---- stats -----------------------------------------------------------------------------------

double EnemyController::InitialDamage() const {
  auto* stats = GetComponent<Stats::BaseStats>();
  Stats::InfinitiveStats* scaling = stats ? stats->GetInfinitiveData() : nullptr;
  if (!scaling) {
    engine::LogWarning(gameObject().name(), ": an enemy without endless-scaling data deals no damage");
    return 0;
  }
  return scaling->GetDamage();
}

// Missing stats give 0, which the attack loops test for before they divide by the rate.
float EnemyController::StatHitRate() const {
  auto* stats = GetComponent<Stats::BaseStats>();
  return stats ? stats->GetStat(Stats::Stat::HitRate) : 0;
}

float EnemyController::StatSpeed() const {
  auto* stats = GetComponent<Stats::BaseStats>();
  return stats ? stats->GetStat(Stats::Stat::Speed) : 0;
}

bool EnemyController::IsDead() const { return health_ && health_->IsDead(); }
Stats::Health* EnemyController::GetHealth() const { return health_.get(); }

void EnemyController::ReportChange() {
  if (registry_) registry_->Changed(*this);
}

// Runs on each reported transform change, but the registry lists an enemy only once between two
// index queries, so repeated moves add no further entries.
void EnemyController::MoveReport::TransformChanged(engine::Transform&) { owner_->ReportChange(); }

bool EnemyController::InTowerReach() const {
  return tower && std::fabs(transform().position().x - tower->transform().position().x) < hitDistance;
}

// ---- lifecycle -------------------------------------------------------------------------------

void EnemyController::Awake() {
  // The body has to be settled first, because the animator is looked up through it below.
  if (!body) body = &gameObject();
  health_ = GetComponent<Stats::Health>();
  // The registry's selection index keeps who is dead; `die` comes just before the flag is set,
  // and the index reads it at its next question.
  if (health_) health_->die.Subscribe(*this, [this] { ReportChange(); });
  rigidBody = GetComponent<engine::Rigidbody2D>();
  animator_ = body->GetComponentInChildren<engine::Animator>(true);
  effectSymbols_ = GetComponent<EffectSymbolController>();
  if (GameObject* found = scene().FindWithTag("Tower")) {
    tower = found;
    towerHealth = found->GetComponent<Stats::Health>();
  }
}

void EnemyController::OnEnable() {
  scene().System<EnemyRegistry>().Add(*this);
  registered_ = true;
}

void EnemyController::OnDisable() {
  // The flag records that Add was called, not that it took the enemy: Add ignores objects without
  // the Enemy tag, and Remove ignores an enemy it does not hold.
  if (registered_) scene().System<EnemyRegistry>().Remove(*this);
  registered_ = false;
}

void EnemyController::Start() {
  damage.ForceInit();
  speed.ForceInit();
  firstAnimatorSpeed = animator_ ? animator_->speed : 1;
  // A freeze or a push can reach an enemy in the frame it appears, before this runs (a fixture
  // firing at the spawn point). What it recovers to is the stat's speed and rate, never what
  // that effect left: an enemy started at speed 0 would stand there for the rest of the wave.
  firstHitRate = StatHitRate();
  firstSpeed = StatSpeed();
  currentSpeed = firstSpeed;

  positiveScale = transform().localScale();
  if (health_ && health_->healthSlider) {
    sliderObject = &health_->healthSlider->gameObject();
    positiveSliderScale = sliderObject->transform().localScale();
    isSliderExists = true;
  }
  // The ranged opening throw needs the clock above `projectileDelay`. With a delay of 0.5 the
  // clock starts at -0.5, so that throw becomes possible after one second, unless an attack resets
  // the clock to 0 earlier.
  timeSinceLastAttack = IsRanged() ? -projectileDelay : -damageDelay;
  if (isPowerful) StrengthenEnemy(powerRange);
}

void EnemyController::Update() {
  if (IsDead()) return;
  const float dt = time().deltaTime;
  timeSinceLastAttack += dt;

  if (GameObject* fighting = summon.get()) {
    Stop(towerAttack_);
    if (Vec2::Distance(transform().position(), fighting->transform().position()) > kSummonLeashDistance) {
      StopAttackAnimation();
      // Update still returns in this frame; the next one finds no summon and lets
      // CancelSummonEngagement tidy up.
      summon.reset();
    }
    if (!summonAttack_.set) Begin(summonAttack_, AttackSummon());
    return;
  }
  if (summonAttack_.set) CancelSummonEngagement();

  if (InTowerReach()) {
    if (!towerAttack_.set) Begin(towerAttack_, AttackTower());
    return;
  }
  // The negative factor makes the walk go left: speed 2 and a 0.02 s frame move it 0.04 units.
  transform().Translate(transform().right() * (-speed.value() * dt));
}

// The summon left while this enemy was still engaged with it: back to the walk.
void EnemyController::CancelSummonEngagement() {
  Stop(towerAttack_);
  Stop(summonAttack_);
  timeSinceLastAttack = 0;
  StopAttackAnimation();
  isAttackingMode = false;
  SetFacing(positiveScale, positiveSliderScale);
}

// ---- routines' slots ---------------------------------------------------------------------------

// The slot is marked before the first step runs, so a routine that clears its slot in that
// step (a slow of no duration) is not marked running again afterwards.
void EnemyController::Begin(RoutineSlot& slot, engine::Routine routine) {
  slot.set = true;
  slot.handle = StartRoutine(std::move(routine));
}

// Stopping an empty slot does nothing. A routine that finishes by itself assigns an empty slot
// instead of calling this, so that it never stops itself while running.
void EnemyController::Stop(RoutineSlot& slot) {
  if (slot.set) StopRoutine(slot.handle);
  slot = {};
}

void EnemyController::StopAttackRoutines() {
  Stop(towerAttack_);
  Stop(summonAttack_);
}

// ---- presentation ------------------------------------------------------------------------------

void EnemyController::StartAttackAnimation() {
  if (!animator_) return;
  // The opposite trigger is cleared first, so a stop request still pending cannot cut off the new
  // attack; StopAttackAnimation does the reverse.
  animator_->ResetTrigger("stopAttack");
  animator_->SetTrigger("attack");
}

void EnemyController::StopAttackAnimation() {
  if (!animator_) return;
  animator_->ResetTrigger("attack");
  animator_->SetTrigger("stopAttack");
}

void EnemyController::SetAnimatorSpeed(float value) {
  if (animator_) animator_->speed = value;
}

// Body and health bar are set together so that callers can mirror both; the bar is skipped if
// Start found none or it has since gone.
void EnemyController::SetFacing(Vec2 scale, Vec2 sliderScale) {
  transform().SetLocalScale(scale);
  if (isSliderExists && sliderObject) sliderObject->transform().SetLocalScale(sliderScale);
}

void EnemyController::TintBody(engine::Color color) {
  if (!body) return;
  for (engine::SpriteRenderer* sprite : body->GetComponentsInChildren<engine::SpriteRenderer>(true)) sprite->color = color;
}

// ---- attacking ---------------------------------------------------------------------------------

void EnemyController::AttackBehaviour(GameObject& target) {
  isAttackingMode = true;
  StartAttackAnimation();
  // A ranged attack does no damage here: the shot carries the damage value it was given at launch.
  // A melee target without Health takes nothing, yet the clock below is still reset.
  if (IsRanged()) {
    SpawnProjectile(target);
  } else if (auto* targetHealth = target.GetComponent<Stats::Health>()) {
    targetHealth->TakeDamage(&gameObject(), damage.value());
  }
  timeSinceLastAttack = 0;
}

// The shot faces the way the thrower faces (the art of enemy shots points right, like every
// projectile's, and enemies face left).
void EnemyController::SpawnProjectile(GameObject& target) {
  GameObject* origin = projectileTransform ? projectileTransform.get() : &gameObject();
  // `projectile` is dereferenced unchecked, so callers must have tested IsRanged first.
  GameObject& shot = scene().Instantiate(*projectile, origin->transform().position(), 0);
  if (auto* p = shot.GetComponent<Combat::Projectile>()) p->ProjectileConfiguration(&gameObject(), &target, damage.value());
  // The shot takes the thrower's size with x negated: a thrower at x scale 1.2 faces left and
  // gives -1.2, a mirrored one at -1.2 gives 1.2.
  Vec2 scale = transform().localScale();
  shot.transform().SetLocalScale({-scale.x, scale.y});
}

// The opening blow has its own wind-up and happens once per engagement, guarded by
// `isAnimationDelayed`; later blows come through AttackBehaviour, one per rate interval. A melee
// enemy with `damageDelay` 0.5 and rate 1 hits after 0.5, 1.5 and 2.5 seconds.
engine::Routine EnemyController::AttackTower() {
  for (;;) {
    if (!towerHealth) co_return;
    if (!isAnimationDelayed) {
      if (IsRanged() && projectileDelay != 0 && timeSinceLastAttack > projectileDelay) {
        isAttackingMode = true;
        StartAttackAnimation();
        isAnimationDelayed = true;
        if (tower) SpawnProjectile(*tower);
      } else if (!IsRanged() && damageDelay != 0) {
        isAttackingMode = true;
        StartAttackAnimation();
        isAnimationDelayed = true;
        co_await engine::WaitSeconds(damageDelay);
        if (towerHealth) towerHealth->TakeDamage(&gameObject(), damage.value());
        timeSinceLastAttack = 0;
      }
    }
    // The rate is read anew for each wait, so a slow lengthens the next interval, not the current
    // one: rate 2 waits 0.5 s, rate 0.5 waits 2 s. A freeze sets the rate to 0; when Update
    // restarts this routine meanwhile, it waits here for the thaw instead of dividing by zero.
    if (hitRate.value() != 0) co_await engine::WaitSeconds(1.0f / hitRate.value());
    else co_await engine::WaitWhile([this] { return isFreezed; });
    if (!tower) co_return;
    AttackBehaviour(*tower);
  }
}

engine::Routine EnemyController::AttackSummon() {
  const Vec2 mirrored{-positiveScale.x, positiveScale.y};
  const Vec2 mirroredSlider{-positiveSliderScale.x, positiveSliderScale.y};
  if (isFreezed) co_return;  // the slot stays set: see the header
  for (;;) {
    if (isFreezed) co_return;
    auto* summonHealth = summon ? summon->GetComponent<Stats::Health>() : nullptr;
    // A warrior without Health counts as beaten. The short wait gives the stop animation time
    // before the slot is cleared and Update can go back to walking or to the tower.
    if (!summonHealth || summonHealth->IsDead()) {
      timeSinceLastAttack = 0;
      StopAttackAnimation();
      co_await engine::WaitSeconds(0.1f);
      isAttackingMode = false;
      transform().SetLocalScale(positiveScale);  // the bar keeps the way it faced
      summon.reset();
      summonAttack_ = {};
      co_return;
    }
    // Checked once per round, so the enemy turns round if the warrior has got past it; at equal x
    // it faces left.
    if (transform().position().x >= summon->transform().position().x) SetFacing(positiveScale, positiveSliderScale);
    else SetFacing(mirrored, mirroredSlider);

    if (!isAnimationDelayed) {
      if (IsRanged() && projectileDelay != 0 && timeSinceLastAttack > projectileDelay) {
        isAttackingMode = true;
        StartAttackAnimation();
        isAnimationDelayed = true;
        // At the warrior directly: no mirroring, the shot finds its own way.
        GameObject* origin = projectileTransform ? projectileTransform.get() : &gameObject();
        GameObject& shot = scene().Instantiate(*projectile, origin->transform().position(), 0);
        // `summon` was checked at the top of this round and no wait lies between, so it is still
        // valid here.
        if (auto* p = shot.GetComponent<Combat::Projectile>())
          p->ProjectileConfiguration(&gameObject(), summon.get(), damage.value());
      } else if (!IsRanged() && damageDelay != 0) {
        isAttackingMode = true;
        StartAttackAnimation();
        isAnimationDelayed = true;
        co_await engine::WaitSeconds(damageDelay);
        // The warrior may have gone during the wind-up, and then the blow is dropped.
        if (summon) {
          if (auto* h = summon->GetComponent<Stats::Health>()) h->TakeDamage(&gameObject(), damage.value());
          timeSinceLastAttack = 0;
        }
      }
    }
    if (hitRate.value() != 0) co_await engine::WaitSeconds(1.0f / hitRate.value());
    else co_await engine::WaitWhile([this] { return isFreezed; });
    if (summon) AttackBehaviour(*summon);
  }
}

void EnemyController::TriggerEnemy(GameObject* newSummon) {
  // An enemy already engaged with the tower cannot be drawn away, and bosses and cars never can.
  // Clearing the flag below gives the new engagement its own opening blow.
  if (towerAttack_.set || enemyType == EnemyType::Boss || enemyType == EnemyType::Car) return;
  summon = newSummon;
  isAnimationDelayed = false;
}

// ---- strength ------------------------------------------------------------------------------------

void EnemyController::TriggerStrengthState(float range) {
  // Only stores the bonus; Start applies it, so this has to be called before Start runs.
  isPowerful = true;
  powerRange = range;
}

void EnemyController::StrengthenEnemy(float range) {
  // A range of 20 multiplies the damage by 1.2. Start calls this after initialising `damage`, so
  // the bonus builds on the stat value.
  damage = damage.value() * static_cast<double>(1.0f + range / 100.0f);
  if (health_) health_->IncreaseHealth(range);
}

// ---- slow and freeze ---------------------------------------------------------------------------

void EnemyController::StartFreezeEnemyCoroutine(float freezingTime, float slowRange, bool /*isContinuous*/,
                                                const std::string& effectIcon) {
  if (enemyType == EnemyType::Boss) return;
  // A running freeze is neither extended nor replaced. Bosses are exempt from slows and pushes,
  // but poison and wind make no such check.
  if (speed.value() == 0 && isSlowed) return;
  // Only a slow stronger than the present state takes over, and it starts from full speed.
  if (!(speed.value() > firstSpeed * slowRange)) return;
  // Resets speed, rate and animator first, because FreezeEnemy multiplies what it finds; otherwise
  // two slows would compound. From full speed 2, a slow of 0.5 leaves 1, and a following 0.3 gives
  // 0.6, not 0.3.
  StopFreezeEnemyCoroutine();
  Begin(freeze_, FreezeEnemy(freezingTime, slowRange, effectIcon));
}

void EnemyController::StopFreezeEnemyCoroutine() {
  Stop(freeze_);
  speed = firstSpeed;
  currentSpeed = speed.value();
  hitRate = StatHitRate();
  isSlowed = false;
  isFreezed = false;
  SetAnimatorSpeed(firstAnimatorSpeed);
}

engine::WaitSeconds EnemyController::CountdownWait() const {
  const engine::Time& t = time();
  return engine::WaitSeconds(t.timeScale > 0 ? t.deltaTime / t.timeScale : 0.0f);
}

// The icon name is taken by value because the routine outlives the call that started it, and a
// reference could dangle after the first wait.
engine::Routine EnemyController::FreezeEnemy(float freezingTime, float slowRange, std::string effectIcon) {
  if (effectSymbols_) effectSymbols_->AddEffect(effectIcon, freezingTime);
  isSlowed = true;
  remainingFreezingTime = freezingTime;
  speed = slowRange * currentSpeed;
  if (animator_) animator_->speed = slowRange < 0 ? 0 : animator_->speed * slowRange;
  if (slowRange == 0) {
    StopAttackRoutines();
    isFreezed = true;
  }
  currentSpeed = speed.value();
  hitRate = slowRange * firstHitRate;

  // A freezing time of 5 stays in this loop until 1 second is left.
  while (remainingFreezingTime > 0.2f * freezingTime) {
    remainingFreezingTime -= time().deltaTime;
    co_await CountdownWait();
  }
  // The last fifth runs at half the speed and rate the enemy had before, whatever the slow.
  if (slowRange != 0) {
    // With normal speed 2 and `slowRange` 0.3, the slowed 0.6 divided by 0.6 gives 1. A full
    // freeze skips this, which avoids dividing by zero and keeps it still to the end.
    speed = speed.value() / (2 * slowRange);
    currentSpeed = speed.value();
    hitRate = hitRate.value() / (2 * slowRange);
  }
  while (remainingFreezingTime > 0) {
    remainingFreezingTime -= time().deltaTime;
    co_await CountdownWait();
  }
  speed = firstSpeed;
  currentSpeed = speed.value();
  SetAnimatorSpeed(firstAnimatorSpeed);
  hitRate = StatHitRate();
  freeze_ = {};
  isSlowed = false;
  isFreezed = false;
  remainingFreezingTime = 0;
}

// ---- push back ---------------------------------------------------------------------------------

void EnemyController::StartForceEffect(float forceAmount, float forceTime) {
  if (enemyType == EnemyType::Boss) return;
  // Pushes are not exclusive: each runs its own recovery.
  StartRoutine(ForceEffect(forceAmount, forceTime));
}

// Walking speed is held at 0 so that Update adds nothing to the push, while the raised drag wears
// the velocity down.
engine::Routine EnemyController::ForceEffect(float forceAmount, float forceTime) {
  StopAttackRoutines();
  isAttackingMode = false;
  speed = 0.0f;
  if (rigidBody) {
    rigidBody->SetVelocity({forceAmount, 0});
    rigidBody->SetLinearDrag(4);
  }
  StopAttackAnimation();
  co_await engine::WaitSeconds(forceTime - 0.16f);
  if (rigidBody) {
    rigidBody->SetVelocity({0, 0});
    rigidBody->SetLinearDrag(0.05f);
  }
  // Zeroed again because another push or a slow may have changed it during the wait.
  speed = 0.0f;
  // Back to walking speed in at most ten steps; one that lands in reach of the tower
  // attacks from where it is.
  for (int step = 0; step < 10 && !InTowerReach(); ++step) {
    // With `currentSpeed` 2 and `forceTime` 1 this adds 0.2 every 0.1 s.
    speed = speed.value() + currentSpeed / 10;
    co_await engine::WaitSeconds(forceTime / 10);
    // If a fight starts during recovery, the climb pauses and resumes once the attack mode is
    // cleared.
    co_await engine::WaitWhile([this] { return isAttackingMode; });
    if (speed.value() >= currentSpeed) break;
  }
  if (rigidBody) rigidBody->SetVelocity({0, 0});
}

// ---- poison ------------------------------------------------------------------------------------

void EnemyController::StartPoisonEffect(GameObject* instigator, double poisonDamage, int count, float poisonDelay,
                                        const std::string& effectIcon) {
  // A second poison is ignored while one runs; it neither stacks nor extends.
  if (poison_.set) return;
  Begin(poison_, PoisonEffect(instigator, poisonDamage, count, poisonDelay, effectIcon));
}

engine::Routine EnemyController::PoisonEffect(engine::Handle<GameObject> instigator, double poisonDamage, int count,
                                              float poisonDelay, std::string effectIcon) {
  if (effectSymbols_) effectSymbols_->AddEffect(effectIcon, float(count) * 0.1f);
  co_await engine::WaitSeconds(poisonDelay);
  // A count of 20 takes about 2 seconds and deals 20 times `poisonDamage`; the tint is renewed on
  // ticks 0, 4, 8 and so on.
  for (int i = 0; i < count; ++i) {
    if (i % 4 == 0) TintBody({0, 1, 0, 1});
    if (health_) health_->TakeDamage(instigator.get(), poisonDamage, false);
    co_await engine::WaitSeconds(0.1f);
  }
  TintBody(engine::Color::White());
  poison_ = {};
}

// ---- wind --------------------------------------------------------------------------------------

void EnemyController::StartWindEffectCoroutine(float firstPointY, float height, float damagePercentage,
                                               GameObject* instigator) {
  if (wind_.set) return;
  Begin(wind_, WindEffect(firstPointY, height, damagePercentage, instigator));
}

engine::Routine EnemyController::WindEffect(float firstPointY, float height, float damagePercentage,
                                            engine::Handle<GameObject> instigator) {
  speed = 0.0f;
  // Negative gravity lifts the enemy past `height`; it then hangs for 0.8 s and falls under normal
  // gravity until it is below `firstPointY`.
  if (rigidBody) rigidBody->SetGravityScale(-1);
  co_await engine::WaitWhile([this, height] { return transform().position().y <= height; });
  if (rigidBody) {
    rigidBody->SetGravityScale(0);
    rigidBody->SetVelocity({0, 0});
  }
  co_await engine::WaitSeconds(0.8f);
  if (rigidBody) rigidBody->SetGravityScale(1);
  co_await engine::WaitWhile([this, firstPointY] { return transform().position().y >= firstPointY; });
  if (rigidBody) {
    rigidBody->SetGravityScale(0);
    rigidBody->SetVelocity({0, 0});
  }
  // The damage is a share of initial health, not of what is left: 25 percent of 200 takes 50 even
  // from a wounded enemy.
  if (health_) health_->TakeDamage(instigator.get(), health_->GetInitialHealth() * double(damagePercentage) / 100.0);
  speed = firstSpeed;
  wind_ = {};
}

}  // namespace Kestrow::Control
