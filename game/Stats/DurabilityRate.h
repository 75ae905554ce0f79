#pragma once
// How tough a character's summons are, as the shop describes them.
#include <string_view>
#include <utility>

#include "engine/core/Enum.h"

namespace Kestrow::Stats {

enum class DurabilityRate { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };

}  // namespace Kestrow::Stats

template <>
struct engine::EnumTraits<Kestrow::Stats::DurabilityRate> {
  static constexpr std::pair<std::string_view, Kestrow::Stats::DurabilityRate> values[] = {
      {"Low", Kestrow::Stats::DurabilityRate::Low},
      {"Medium", Kestrow::Stats::DurabilityRate::Medium},
      {"High", Kestrow::Stats::DurabilityRate::High},
      {"VeryHigh", Kestrow::Stats::DurabilityRate::VeryHigh}};
};
