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

void ProjectileLauncher::SelectTarget() {
  if (target) return;
  // The nearest recorded enemy left the scene without being seen dead: what was recorded is
  // useless now, and keeping it would hand back the same lost enemy at every selection.
  if (hasRecorded_ && !nearestRecorded_) ForgetDistances();
  const std::vector<Control::EnemyController*>& enemies = scene().System<Control::EnemyRegistry>().enemies();
  if (enemies.empty()) return;

  int skip = engine::Random().Range(0, int(enemies.size()));
  // Nothing moves during one selection, so the mode is the same for every enemy of the walk.
  const bool oneByOne = team_ && team_->IsEnoughTargetForOneByOneAttack(maxEnemyPositionX);
  const Vec2 here = transform().position();
  for (Control::EnemyController* enemy : enemies) {
    GameObject& candidate = enemy->gameObject();
    if (enemy->IsDead()) continue;
    if (skip > 0) {
      --skip;
      continue;
    }
    Vec2 at = candidate.transform().position();
    if (at.x > maxEnemyPositionX) continue;
    if (oneByOne && ProjectileLauncherTeamControl::IsTargetAvailableForAnyLauncher(*enemy)) {
      if (isSummon) SetSummonAnimation(false);
      continue;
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
