/*
 * Heals one tagged target at a steady interval during a battle, by a percentage of its initial
 * health. The wave start event drives it: each one recalculates the amount and restarts the
 * healing loop. OnEnable and OnDisable pair the subscription, and disabling also ends the loop.
 */
#include "game/Ability/HealthRegenSupporter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/Ability/SceneLookups.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/Health.h"

namespace Kestrow::Ability {

// Written as a negated comparison so that a NaN is reported too.
void HealthRegenSupporter::Validate(std::vector<std::string>& problems) const {
  if (!(regenRate > 0)) problems.push_back("regenRate must be above 0 seconds");
}

void HealthRegenSupporter::Awake() {
  SelectStat();
  FindReferences();
}

// Scene objects wake in file order, so the target or the controller may not be there yet.
void HealthRegenSupporter::FindReferences() {
  if (!target_)
    if (engine::GameObject* o = scene().FindWithTag(targetTag)) target_ = o->GetComponent<Stats::Health>();
  if (!gameController_) gameController_ = FindGameController(scene());
}

void HealthRegenSupporter::SelectStat() { selectedStat = SelectedStat(effectStat); }

// Without BaseStats the rate is 0, and so is each heal.
float HealthRegenSupporter::GetEffectValue() {
  auto* stats = GetComponent<Stats::BaseStats>();
  return stats ? stats->GetStat(selectedStat) : 0;
}

void HealthRegenSupporter::OnEnable() {
  FindReferences();
  // A waveStarted_ of 0 means not subscribed; the test prevents a second subscription, which would
  // run StartSupport twice per wave.
  if (gameController_ && waveStarted_ == 0)
    waveStarted_ = gameController_->waweStarted.Subscribe(*this, [this] { StartSupport(); });
}

void HealthRegenSupporter::Start() {
  effectRate.ForceInit();
  SetValues();
}

void HealthRegenSupporter::OnDisable() {
  if (Core::ShowHideGameobjects* controller = gameController_.get(); controller && waveStarted_ != 0)
    controller->waweStarted.Unsubscribe(waveStarted_);
  waveStarted_ = 0;
  StopRoutine(regenLoop_);
  regenLoop_ = {};
}

void HealthRegenSupporter::SetValues() {
  FindReferences();
  healthPoints = target_ ? target_->GetInitialHealth() : 0;
  effectRate = GetEffectValue();
  // An initial health of 500 and a rate of 2 give 10 points per heal.
  effectPoint = healthPoints * double(effectRate.value()) / 100.0;
}

void HealthRegenSupporter::StartSupport() {
  SetValues();
  // A loop left from the previous wave would otherwise heal alongside the new one.
  StopRoutine(regenLoop_);
  regenLoop_ = StartRoutine(StartRegenSupport());
}

// The first heal comes at the wave start; then one every regenRate seconds while the battle runs.
engine::Routine HealthRegenSupporter::StartRegenSupport() {
  while (true) {
    if (Stats::Health* target = target_.get()) target->Heal(effectPoint, &gameObject());
    co_await engine::WaitSeconds(regenRate);
    // Tested after the wait, so the end of the battle is noticed up to regenRate seconds late, but
    // without a further heal.
    Core::ShowHideGameobjects* controller = gameController_.get();
    if (!controller || !controller->isGameMode) co_return;
  }
}

}  // namespace Kestrow::Ability
