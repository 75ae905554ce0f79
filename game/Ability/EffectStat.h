#pragma once
// EffectStat: which of a character's two effect percentages a support value is read from.
//   First  -> AbilityEffectPercentage
//   Second -> SecondEffectPercentage
#include <string_view>
#include <utility>

#include "engine/core/Enum.h"
#include "game/Stats/Stat.h"

namespace Kestrow::Ability {

enum class EffectStat { First = 0, Second = 1 };

inline Stats::Stat SelectedStat(EffectStat effectStat) {
  return effectStat == EffectStat::Second ? Stats::Stat::SecondEffectPercentage : Stats::Stat::AbilityEffectPercentage;
}

}  // namespace Kestrow::Ability

template <>
struct engine::EnumTraits<Kestrow::Ability::EffectStat> {
  using T = Kestrow::Ability::EffectStat;
  static constexpr std::pair<std::string_view, T> values[] = {{"First", T::First}, {"Second", T::Second}};
};
