/*
 * Puts one percentage into every listed drop table on enable and takes it out on disable, with
 * `isApplied_` telling which state holds. The amount removed is the stored one, not a fresh
 * reading, so `percentageModifier` may change only while the share is out of the tables.
 */
#include "game/Ability/MoneySupporter.h"

#include "engine/core/GameObject.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/RandomDropConfig.h"

namespace Kestrow::Ability {

void MoneySupporter::Awake() {
  // Must come first: ReadStat reads whichever stat is selected here.
  SelectStat();
  percentageModifier = ReadStat();
}

void MoneySupporter::SelectStat() {
  currentStat = effectStat == EffectStat::Second ? Stats::Stat::SecondEffectPercentage
                                                 : Stats::Stat::AbilityEffectPercentage;
}

float MoneySupporter::ReadStat() {
  auto* stats = GetComponent<Stats::BaseStats>();
  return stats ? stats->GetStat(currentStat) : 0;
}

// A negative modifier takes a share out again; empty entries are skipped.
void MoneySupporter::AddToTables(float modifier) {
  for (Stats::RandomDropConfig* config : dropConfigs)
    if (config) config->SetPercentageModifier(modifier);
}

void MoneySupporter::OnEnable() {
  if (!isApplied_) {
    AddToTables(percentageModifier);
    isApplied_ = true;
  }
  auto* stats = GetComponent<Stats::BaseStats>();
  if (stats && levelUp_ == 0) levelUp_ = stats->onLevelUp.Subscribe(*this, [this] { RefreshEffect(); });
}

void MoneySupporter::OnDisable() {
  if (isApplied_) {
    AddToTables(-percentageModifier);
    isApplied_ = false;
  }
  if (auto* stats = GetComponent<Stats::BaseStats>(); stats && levelUp_ != 0) stats->onLevelUp.Unsubscribe(levelUp_);
  levelUp_ = 0;
}

void MoneySupporter::RefreshEffect() { StartRoutine(RefreshCoroutine()); }

// Waits a moment so the new level is in place before the stat is read again.
engine::Routine MoneySupporter::RefreshCoroutine() {
  co_await engine::WaitSeconds(0.01f);
  if (!isApplied_) co_return;  // taken off meanwhile: nothing of ours is in the tables
  // Old share out, then new one in: from 20 to 25 the tables get -20 and +25, a net 5. Overlapping
  // refreshes still leave one share, as each removes what the last one stored.
  AddToTables(-percentageModifier);
  percentageModifier = ReadStat();
  AddToTables(percentageModifier);
}

}  // namespace Kestrow::Ability
