#include "game/Combat/ProjectileLauncher.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "game/Combat/LauncherRegistry.h"
#include "game/Combat/Projectile.h"
#include "game/Combat/ProjectileLauncherTeamControl.h"
#include "game/Control/EnemyController.h"
#include "game/Control/EnemyRegistry.h"
#include "game/Control/EnemySlotTree.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/Health.h"
#include "game/Stats/InfinitiveStats.h"

namespace Kestrow::Combat {

using engine::GameObject;
using engine::Vec2;

void ProjectileLauncher::DeclareFields(engine::Fields<ProjectileLauncher>& f) {
  f.Add("projectile", &ProjectileLauncher::projectile);
  f.Add("hitRate", &ProjectileLauncher::hitRate);
  f.Add("isTargetChangeable", &ProjectileLauncher::isTargetChangeable);
  f.Add("isSummon", &ProjectileLauncher::isSummon);
  f.Add("projectileTransform", &ProjectileLauncher::projectileTransform);
}

// ---- damage --------------------------------------------------------------------------------------

double ProjectileLauncher::EndlessDamage() const {
  auto* stats = GetComponent<Stats::BaseStats>();
  Stats::InfinitiveStats* scaling = stats ? stats->GetInfinitiveData() : nullptr;
  return scaling ? scaling->GetDamage() : 0;
}

// Ents shoot with their own damage; every other launcher (fixtures, summoned shooters) with
// the ability damage of its kind.
double ProjectileLauncher::InitialDamage() const {
  auto* stats = GetComponent<Stats::BaseStats>();
  Stats::InfinitiveStats* scaling = stats ? stats->GetInfinitiveData() : nullptr;
  if (!scaling) {
    engine::LogWarning(gameObject().name(), ": a launcher without endless-scaling data fires shots of no damage");
    return 0;
  }
  return gameObject().CompareTag("Ent") ? scaling->GetDamage() : scaling->GetAbilityDamage();
}

double ProjectileLauncher::Scaled::Change(double current, double factor, bool isIncreasing) {
  if (factor == 0) {
    if (isIncreasing) {
      if (zeroFactors++ == 0) heldValue = current;
      return 0;
    }
    if (zeroFactors == 0) return current;  // nothing to undo
    return --zeroFactors == 0 ? heldValue : 0;
  }
  if (zeroFactors > 0) {
    heldValue = isIncreasing ? heldValue * factor : heldValue / factor;
    return 0;
  }
  return isIncreasing ? current * factor : current / factor;
}

void ProjectileLauncher::ChangeHitRate(float changingPercentage, bool isIncreasing) {
  float factor = 1.0f + changingPercentage / 100.0f;
  hitRate = float(hitRateScale_.Change(hitRate, factor, isIncreasing));
}

void ProjectileLauncher::ChangeDamage(float changingPercentage, bool isIncreasing) {
  float factor = 1.0f + changingPercentage / 100.0f;
  damage = damageScale_.Change(damage.value(), factor, isIncreasing);
}

// A fresh value replaces whatever the effects had made of the old one.
void ProjectileLauncher::RegenerateDamage() {
  damageScale_ = {};
  damage = EndlessDamage();
}

void ProjectileLauncher::RegenerateDamageValues() {
  damageScale_ = {};
  damage = InitialDamage();
}

// ---- lifecycle -------------------------------------------------------------------------------------

void ProjectileLauncher::FindGameController() {
  if (gameController_) return;
  if (GameObject* controller = scene().FindWithTag("GameController"))
    gameController_ = controller->GetComponent<Core::ShowHideGameobjects>();
}

void ProjectileLauncher::Awake() { FindGameController(); }

void ProjectileLauncher::OnEnable() {
  scene().System<LauncherRegistry>().Add(*this);
  registered_ = true;
}

void ProjectileLauncher::OnDisable() {
  if (registered_) scene().System<LauncherRegistry>().Remove(*this);
  registered_ = false;
}

void ProjectileLauncher::Start() {
  // A scene wakes its objects in file order: a controller further down is awake only now.
  FindGameController();
  team_ = scene().FindObjectOfType<ProjectileLauncherTeamControl>(true);
  if (gameController_) gameController_->waweCompleted.Subscribe(*this, [this] { ResetLauncher(); });
  damage.ForceInit();
  if (!projectileTransform) projectileTransform = &gameObject();
}

void ProjectileLauncher::Update() {
  if (!gameController_ || !gameController_->isGameMode) return;
  timeSinceLastShot += time().deltaTime;
  SelectTarget();
  Attack();
}

void ProjectileLauncher::ResetLauncher() {
  target.reset();
  timeSinceLastShot = 0;
  ForgetDistances();
}

void ProjectileLauncher::ForgetDistances() {
  hasRecorded_ = false;
  nearestRecorded_.reset();
  currentDistance = kNoDistance;
}

// ---- target selection ------------------------------------------------------------------------------
//
// A selection draws a skip over the registry's entries (dead ones counted), then walks the
// living enemies in registry order from the one with that many living ones before it
// (SelectTargetByWalk, below, is that walk). Each enemy it meets in reach is considered
// (Consider): in one-by-one mode one that another launcher aims at is passed over; a nearer
// one than the recorded one is recorded; and the recorded one becomes the target.
//
// SelectTarget gets the same result from the registry's index without meeting every enemy.
// Passed-over, recorded or taken, an enemy changes the walk's state only when it is the
// first one the walk takes (which takes the one recorded in an earlier selection), the first
// one recorded, or nearer than all before it; the nearest of a stretch is the first one with
// the smallest distance, and the index finds it. The counts of the launchers aiming at the
// enemies stay as they were at the start while the walk goes on, but for two enemies: the
// one recorded before (it becomes the target) and the one this launcher's entry names (it
// loses that entry at the first change of target). Those two are considered one by one in
// their places, and the index answers for the stretches between them.

void ProjectileLauncher::Consider(Control::EnemyController& enemy, bool oneByOne, Vec2 here) {
  GameObject& candidate = enemy.gameObject();
  Vec2 at = candidate.transform().position();
  if (at.x > maxEnemyPositionX) return;
  if (oneByOne && ProjectileLauncherTeamControl::IsTargetAvailableForAnyLauncher(enemy)) {
    if (isSummon) SetSummonAnimation(false);
    return;
  }
  // An enemy exactly at the bound is not recorded, but the nearest recorded one is still taken.
  if (at.x < maxEnemyPositionX) {
    float d = Vec2::Distance(here, at);
    if (!hasRecorded_ || d < nearestKey_) {
      hasRecorded_ = true;
      nearestKey_ = d;
      nearestRecorded_ = &candidate;
    }
  }
  if (hasRecorded_) currentDistance = std::min(currentDistance, nearestKey_);
  // The walk goes on: a later, nearer enemy replaces the one taken here.
  if (currentDistance != kNoDistance && nearestRecorded_ && target != nearestRecorded_) {
    target = nearestRecorded_;
    targetHealth_ = target->GetComponent<Stats::Health>();
    if (team_) team_->AddTargetToDictionary(gameObject(), *target);
  }
}

void ProjectileLauncher::SelectTargetByWalk() {
  if (target) return;
  if (hasRecorded_ && !nearestRecorded_) ForgetDistances();
  const std::vector<Control::EnemyController*>& enemies = scene().System<Control::EnemyRegistry>().enemies();
  if (enemies.empty()) return;
  int skip = engine::Random().Range(0, int(enemies.size()));
  // Nothing moves during one selection, so the mode is the same for every enemy of the walk.
  const bool oneByOne = team_ && team_->IsEnoughTargetForOneByOneAttack(maxEnemyPositionX);
  const Vec2 here = transform().position();
  for (Control::EnemyController* enemy : enemies) {
    if (enemy->IsDead()) continue;
    if (skip > 0) {
      --skip;
      continue;
    }
    Consider(*enemy, oneByOne, here);
  }
}

// Distances kept by selections: the current distance is the smaller of kNoDistance and the
// recorded one, or kNoDistance with nothing recorded. Then the recorded one is taken as soon as
// its distance is below kNoDistance, and stays taken, which the stretches rely on.
bool ProjectileLauncher::DistancesAsSelectionsLeaveThem() const {
  return currentDistance == (hasRecorded_ ? std::min(kNoDistance, nearestKey_) : kNoDistance);
}

void ProjectileLauncher::SelectTarget() {
  if (target) return;
  // The nearest recorded enemy left the scene without being seen dead: what was recorded is
  // useless now, and keeping it would hand back the same lost enemy at every selection.
  if (hasRecorded_ && !nearestRecorded_) ForgetDistances();
  if (!DistancesAsSelectionsLeaveThem()) {  // set by hand: what follows would not hold
    SelectTargetByWalk();
    return;
  }
  const Control::EnemyRegistry& registry = scene().System<Control::EnemyRegistry>();
  if (registry.size() == 0) return;
  const int skip = engine::Random().Range(0, int(registry.size()));
  const bool oneByOne = team_ && team_->IsEnoughTargetForOneByOneAttack(maxEnemyPositionX);
  const Vec2 here = transform().position();
  const Control::EnemySlotTree& index = registry.SelectionIndex(maxEnemyPositionX);
  const int first = index.SlotOfLivingRank(skip);
  if (first < 0) return;

  // The two enemies whose counts this selection changes itself, where the walk meets them.
  int own[2] = {-1, -1};
  int owned = 0;
  if (oneByOne) {
    auto slotOf = [&](const GameObject* o) {
      const auto* enemy = o ? o->GetComponent<Control::EnemyController>() : nullptr;
      const int slot = enemy ? registry.SlotOf(*enemy) : -1;
      return slot >= first ? slot : -1;
    };
    const int recorded = hasRecorded_ ? slotOf(nearestRecorded_.get()) : -1;
    const int entry = slotOf(team_->TargetOf(gameObject()));
    if (recorded >= 0) own[owned++] = recorded;
    if (entry >= 0 && entry != recorded) own[owned++] = entry;
    if (owned == 2 && own[1] < own[0]) std::swap(own[0], own[1]);
  }

  bool passedOver = false;
  size_t from = size_t(first);
  for (int k = 0; k <= owned; ++k) {
    const size_t to = k < owned ? size_t(own[k]) : index.slots();
    SelectInStretch(index, from, to, oneByOne, here, passedOver);
    if (k == owned) break;
    Control::EnemyController* enemy = registry.EnemyAt(to);
    if (enemy && !enemy->IsDead()) Consider(*enemy, oneByOne, here);
    from = to + 1;
  }
}

// The walk over the living enemies of [from, to), none of whose counts changes meanwhile.
void ProjectileLauncher::SelectInStretch(const Control::EnemySlotTree& index, size_t from, size_t to, bool oneByOne,
                                         Vec2 here, bool& passedOver) {
  using Kind = Control::EnemySlotTree::Kind;
  if (from >= to) return;
  const Control::EnemyRegistry& registry = scene().System<Control::EnemyRegistry>();
  auto consider = [&](int slot) {
    if (Control::EnemyController* enemy = registry.EnemyAt(size_t(slot))) Consider(*enemy, oneByOne, here);
  };
  // Passing over sets the same animation however often it is done.
  if (oneByOne && isSummon && !passedOver && index.First(from, to, Kind::ReachTaken) >= 0) {
    SetSummonAnimation(false);
    passedOver = true;
  }
  // The first enemy that counts: with nothing recorded, the first one recorded (at whatever
  // distance); with a recorded one not yet taken, the first one considered, which takes it.
  int firstOne = -1;
  if (!hasRecorded_) firstOne = index.First(from, to, oneByOne ? Kind::NearUntaken : Kind::NearAny);
  else if (target != nearestRecorded_) firstOne = index.First(from, to, oneByOne ? Kind::ReachUntaken : Kind::ReachAny);
  if (firstOne >= 0) {
    consider(firstOne);
    from = size_t(firstOne) + 1;
  }
  if (!hasRecorded_) return;  // none near in this stretch
  // Then only the first of the nearest, if it is nearer than what is recorded.
  const auto nearest = index.FindNearest(from, to, here, nearestKey_, oneByOne);
  if (nearest.slot >= 0) consider(nearest.slot);
}

// ---- firing ------------------------------------------------------------------------------------------

void ProjectileLauncher::Attack() {
  GameObject* aim = target.get();
  if (!aim) return;
  if (targetHealth_ && targetHealth_->IsDead()) {
    ForgetDistances();
    target.reset();
    if (isSummon) SetSummonAnimation(false);
    return;
  }
  if (!(timeSinceLastShot > 1.0f / hitRate)) return;
  if (!projectile) return;
  if (isSummon) SetSummonAnimation(true);
  GameObject* origin = projectileTransform ? projectileTransform.get() : &gameObject();
  GameObject& shot = scene().Instantiate(*projectile, origin->transform().position(), 0);
  currentProjectile = &shot;
  if (auto* p = shot.GetComponent<Projectile>()) p->ProjectileConfiguration(&gameObject(), aim, damage.value());
  timeSinceLastShot = 0;
  if (isTargetChangeable) target.reset();
}

void ProjectileLauncher::SetSummonAnimation(bool attacking) {
  auto* animator = gameObject().GetComponentInChildren<engine::Animator>();
  if (!animator) return;
  animator->ResetTrigger(attacking ? "idle" : "attack");
  animator->SetTrigger(attacking ? "attack" : "idle");
}

}  // namespace Kestrow::Combat
