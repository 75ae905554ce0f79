#pragma once
// The shape of an area that something hits or aims at: a circle of a radius or a box of a
// width and height. Shared by projectiles, aiming, filters and falling objects.
#include <string_view>
#include <utility>

#include "engine/core/Enum.h"

namespace Kestrow {

enum class TargetingShape { Circle = 0, Box = 1 };

}  // namespace Kestrow

template <>
struct engine::EnumTraits<Kestrow::TargetingShape> {
  static constexpr std::pair<std::string_view, Kestrow::TargetingShape> values[] = {
      {"Circle", Kestrow::TargetingShape::Circle},
      {"Box", Kestrow::TargetingShape::Box},
  };
};
