#pragma once
// The kind of a summoned unit: warriors fight until killed, archers may have a limited life.
#include <string_view>
#include <utility>

#include "engine/core/Enum.h"

namespace Kestrow::Stats {

enum class SummonType { WARRIOR = 0, ARCHER = 1 };

}  // namespace Kestrow::Stats

template <>
struct engine::EnumTraits<Kestrow::Stats::SummonType> {
  static constexpr std::pair<std::string_view, Kestrow::Stats::SummonType> values[] = {
      {"WARRIOR", Kestrow::Stats::SummonType::WARRIOR}, {"ARCHER", Kestrow::Stats::SummonType::ARCHER}};
};
