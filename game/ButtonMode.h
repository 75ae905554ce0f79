#pragma once
// What a slot button does when touched: open the shop (menu) or use the placed character's
// ability (battle).
#include <string_view>
#include <utility>

#include "engine/core/Enum.h"

namespace Kestrow {

enum class ButtonMode { Buying = 0, Ability = 1 };

}  // namespace Kestrow

template <>
struct engine::EnumTraits<Kestrow::ButtonMode> {
  static constexpr std::pair<std::string_view, Kestrow::ButtonMode> values[] = {
      {"Buying", Kestrow::ButtonMode::Buying},
      {"Ability", Kestrow::ButtonMode::Ability},
  };
};
