#pragma once
// MoneySupporter: while its character stands on the field, enemies of the drop tables it
// names (normal, mini-boss, boss) drop more coins. Its percentage comes from its own stats and
// is added to each table's coin modifier; a level-up replaces the old percentage by the new
// one, so the tables never hold both.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "game/Stats/RandomDropConfig.h"
#include "game/Stats/Stat.h"

namespace Kestrow::Ability {

class MoneySupporter : public engine::Component {
 public:
  enum class EffectStat { First = 0, Second = 1 };

  // ---- authored ----
  EffectStat effectStat = EffectStat::First;
  std::vector<Stats::RandomDropConfig*> dropConfigs;

  // ---- run time ----
  Stats::Stat currentStat = Stats::Stat::AbilityEffectPercentage;
  float percentageModifier = 0;  // what the tables hold from this supporter while applied

  static void DeclareFields(engine::Fields<MoneySupporter>& f) {
    f.Add("effectStat", &MoneySupporter::effectStat);
    f.Add("dropConfigs", &MoneySupporter::dropConfigs);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void SelectStat();
  // Level-up of its own character.
  void RefreshEffect();

 private:
  engine::Routine RefreshCoroutine();
  float ReadStat();
  void AddToTables(float modifier);

  engine::EventSubscription levelUp_ = 0;
  bool isApplied_ = false;
};

}  // namespace Kestrow::Ability

template <>
struct engine::EnumTraits<Kestrow::Ability::MoneySupporter::EffectStat> {
  using T = Kestrow::Ability::MoneySupporter::EffectStat;
  static constexpr std::pair<std::string_view, T> values[] = {{"First", T::First}, {"Second", T::Second}};
};
