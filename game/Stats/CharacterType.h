#pragma once
// Which shop panel lists a character: tree creatures or fixtures. Not to be confused with
// Health::CharacterType (tower, enemy, summon); always write it qualified.
#include <string_view>
#include <utility>

#include "engine/core/Enum.h"

namespace Kestrow::Stats {

enum class CharacterType { Ent = 0, Fixture = 1 };

}  // namespace Kestrow::Stats

template <>
struct engine::EnumTraits<Kestrow::Stats::CharacterType> {
  static constexpr std::pair<std::string_view, Kestrow::Stats::CharacterType> values[] = {
      {"Ent", Kestrow::Stats::CharacterType::Ent}, {"Fixture", Kestrow::Stats::CharacterType::Fixture}};
};
