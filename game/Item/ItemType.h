#pragma once
// What an unlockable item is, and what unlocks it.
#include <string_view>
#include <utility>

#include "engine/core/Enum.h"

namespace Kestrow::Item {

enum class ItemType { Tower = 0, Background = 1 };  // a tower skin or a background

// There is no value 2: files written with the old numbering stay readable.
enum class UnlockType { Wave = 0, Tower = 1, None = 3 };

}  // namespace Kestrow::Item

template <>
struct engine::EnumTraits<Kestrow::Item::ItemType> {
  static constexpr std::pair<std::string_view, Kestrow::Item::ItemType> values[] = {
      {"Tower", Kestrow::Item::ItemType::Tower}, {"Background", Kestrow::Item::ItemType::Background}};
};

template <>
struct engine::EnumTraits<Kestrow::Item::UnlockType> {
  static constexpr std::pair<std::string_view, Kestrow::Item::UnlockType> values[] = {
      {"Wave", Kestrow::Item::UnlockType::Wave},
      {"Tower", Kestrow::Item::UnlockType::Tower},
      {"None", Kestrow::Item::UnlockType::None}};
};
