#pragma once
// HealthRegenSupporter: while its character stands on the field, it heals a tagged target
// (the tower) during every battle: a share of the target's full health at the wave start and
// again every regenRate seconds while the battle runs. The share is a percentage from its own
// stats, read again at every wave start, so a level-up counts from the next battle.
//
// It listens to the wave start only while enabled, and a new wave stops the previous heal
// loop before starting its own, so a loop still waiting out the last battle never doubles
// the heals.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/LazyValue.h"
#include "engine/routine/Routine.h"
#include "game/Ability/EffectStat.h"

namespace Kestrow::Core {
class ShowHideGameobjects;
}
namespace Kestrow::Stats {
class Health;
}

namespace Kestrow::Ability {

class HealthRegenSupporter : public engine::Component {
 public:
  // ---- authored ----
  EffectStat effectStat = EffectStat::First;
  std::string targetTag = "Tower";
  float regenRate = 2;  // seconds between heals

  // ---- run time ----
  Stats::Stat selectedStat = Stats::Stat::AbilityEffectPercentage;
  engine::LazyValue<float> effectRate{[this] { return GetEffectValue(); }};  // percent of full health
  double healthPoints = 0;  // the target's full health
  double effectPoint = 0;   // health per heal

  static void DeclareFields(engine::Fields<HealthRegenSupporter>& f) {
    f.Add("effectStat", &HealthRegenSupporter::effectStat);
    f.Add("targetTag", &HealthRegenSupporter::targetTag);
    f.Add("regenRate", &HealthRegenSupporter::regenRate);
  }
  void Validate(std::vector<std::string>& problems) const override;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  void SelectStat();
  float GetEffectValue();
  void SetValues();
  // At every wave start.
  void StartSupport();

 private:
  void FindReferences();
  engine::Routine StartRegenSupport();

  engine::Handle<Stats::Health> target_;
  engine::Handle<Core::ShowHideGameobjects> gameController_;
  engine::EventSubscription waveStarted_ = 0;
  engine::RoutineHandle regenLoop_;
};

}  // namespace Kestrow::Ability
