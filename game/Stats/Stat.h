#pragma once
// The table stats a character reads at its level (Progression). Health, damage, ability
// damage and upgrade cost are not among them: they scale without end (InfinitiveStats).
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Enum.h"

namespace Kestrow::Stats {

enum class Stat : int32_t {
  Speed = 0,                    // movement speed of enemies and summoned warriors
  HitRate = 1,                  // attack rate of enemies and summoned warriors
  AbilityEffectTime = 2,        // how long the ability's effect lasts
  AbilityEffectPercentage = 3,  // strength of the ability's effect, percent
  Mana = 4,                     // mana cost of the ability; the main player's maximum mana
  ManaRegenRate = 5,            // the main player's mana regeneration
  CooldownTime = 6,             // cooldown of the ability
  SecondEffectPercentage = 7,   // strength of an ability's second effect, percent
};

}  // namespace Kestrow::Stats

template <>
struct engine::EnumTraits<Kestrow::Stats::Stat> {
  using S = Kestrow::Stats::Stat;
  static constexpr std::pair<std::string_view, S> values[] = {
      {"Speed", S::Speed},
      {"HitRate", S::HitRate},
      {"AbilityEffectTime", S::AbilityEffectTime},
      {"AbilityEffectPercentage", S::AbilityEffectPercentage},
      {"Mana", S::Mana},
      {"ManaRegenRate", S::ManaRegenRate},
      {"CooldownTime", S::CooldownTime},
      {"SecondEffectPercentage", S::SecondEffectPercentage},
  };
};
