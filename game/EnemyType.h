#pragma once
// What kind of enemy a unit is. Bosses and cars get special treatment from the summons, the
// enemy behaviour and the reward code.
#include <string_view>
#include <utility>

#include "engine/core/Enum.h"

namespace Kestrow {

enum class EnemyType { Normal = 0, MiniBoss = 1, Boss = 2, Car = 3 };

}  // namespace Kestrow

template <>
struct engine::EnumTraits<Kestrow::EnemyType> {
  static constexpr std::pair<std::string_view, Kestrow::EnemyType> values[] = {
      {"Normal", Kestrow::EnemyType::Normal},
      {"MiniBoss", Kestrow::EnemyType::MiniBoss},
      {"Boss", Kestrow::EnemyType::Boss},
      {"Car", Kestrow::EnemyType::Car},
  };
};
