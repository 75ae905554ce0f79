#pragma once
// Which mini-boss list replaces the first enemy of a team: second-tier, third-tier, or a car.
#include <string_view>
#include <utility>

#include "engine/core/Enum.h"

namespace Kestrow {

enum class BossType { SecondLevel = 0, ThirdLevel = 1, Car = 2 };

}  // namespace Kestrow

template <>
struct engine::EnumTraits<Kestrow::BossType> {
  static constexpr std::pair<std::string_view, Kestrow::BossType> values[] = {
      {"SecondLevel", Kestrow::BossType::SecondLevel},
      {"ThirdLevel", Kestrow::BossType::ThirdLevel},
      {"Car", Kestrow::BossType::Car},
  };
};
