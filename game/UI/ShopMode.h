#pragma once
// What the buying panel offers for the character it shows. The panel moves
// SelectUnavailableCharacter -> (Buy) -> SelectCurrentCharacter <-> (Take off / Equip)
// <-> SelectPurchasedCharacter; Upgrade keeps the mode. ActiveCharacterInOtherButton and
// SelectNullCharacter are declared, but nothing produces them.
#include <string_view>
#include <utility>

#include "engine/core/Enum.h"

namespace Kestrow::UI {

enum class ShopMode {
  SelectUnavailableCharacter = 0,    // not owned: can be bought
  SelectPurchasedCharacter = 1,      // owned, not in the target slot: upgrade or equip
  ActiveCharacterInOtherButton = 2,  // never produced
  SelectCurrentCharacter = 3,        // the target slot's own character: upgrade or take off
  SelectNullCharacter = 4,           // never produced; upgrades like SelectPurchasedCharacter
};

}  // namespace Kestrow::UI

template <>
struct engine::EnumTraits<Kestrow::UI::ShopMode> {
  using E = Kestrow::UI::ShopMode;
  static constexpr std::pair<std::string_view, E> values[] = {
      {"SelectUnavailableCharacter", E::SelectUnavailableCharacter},
      {"SelectPurchasedCharacter", E::SelectPurchasedCharacter},
      {"ActiveCharacterInOtherButton", E::ActiveCharacterInOtherButton},
      {"SelectCurrentCharacter", E::SelectCurrentCharacter},
      {"SelectNullCharacter", E::SelectNullCharacter},
  };
};
