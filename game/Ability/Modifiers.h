#pragma once
// Modifiers: which special-stat value a supporter adds to (SpecialValuesSO::AddModifier).
#include <string_view>
#include <utility>

#include "engine/core/Enum.h"

namespace Kestrow::Ability {

enum class Modifiers { Cooldown = 0, Durability = 1, Cri_C = 2, Cri_P = 3 };

}  // namespace Kestrow::Ability

template <>
struct engine::EnumTraits<Kestrow::Ability::Modifiers> {
  using T = Kestrow::Ability::Modifiers;
  static constexpr std::pair<std::string_view, T> values[] = {
      {"Cooldown", T::Cooldown}, {"Durability", T::Durability}, {"Cri_C", T::Cri_C}, {"Cri_P", T::Cri_P}};
};
