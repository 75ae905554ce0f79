#pragma once
// TowerSupporter: while its character stands on the field, the tower takes less damage: its
// durability rises by a percentage from the supporter's stats. Durability tops out at 100, so
// the raise actually made (after that cap) is remembered and exactly that is taken back.
#include "engine/core/Component.h"
#include "game/Ability/EffectStat.h"

namespace Kestrow::Stats {
class Health;
}

namespace Kestrow::Ability {

class TowerSupporter : public engine::Component {
 public:
  // ---- authored ----
  EffectStat effectStat = EffectStat::First;

  // ---- run time ----
  Stats::Stat currentStat = Stats::Stat::AbilityEffectPercentage;
  float effectPercentage = 0;  // the stat, read at every enable
  bool isQuitting = false;

  static void DeclareFields(engine::Fields<TowerSupporter>& f) { f.Add("effectStat", &TowerSupporter::effectStat); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationQuit() override { isQuitting = true; }

  void SelectStat();
  void ResetDurability();

  // What the tower's durability holds from this supporter now.
  float AppliedDurability() const { return appliedDurability_; }

 private:
  Stats::Health* Tower();

  engine::Handle<Stats::Health> tower_;
  float appliedDurability_ = 0;
};

}  // namespace Kestrow::Ability
