#pragma once
// Type Object: one character sold in the shop, as the catalogue describes it: which panel
// lists it, its price and unlock condition, its names and texts in English and Turkish, the
// durability class of its summons and its ability explanation lines. The shop entry, the
// slot buttons and the upgrade panels read it; nothing writes it at run time.
//
// A data asset has no scene, so the texts follow the language of the last LanguageSettings
// seen in a live scene (Core::CurrentLanguage), English without one.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "game/Stats/AbilityExplanation.h"
#include "game/Stats/CharacterType.h"
#include "game/Stats/DurabilityRate.h"
#include "game/UI/Languages.h"

namespace Kestrow::Stats {

class CharacterShopStat : public engine::DataAsset {
 public:
  enum class UnlockStat { Tower = 0, Wave = 1 };
  enum class PriceType { Coin = 0, Diamond = 1 };

  // The price text of a row while its character is locked.
  static constexpr std::string_view kLockedPriceText = "?????";

  CharacterType characterType = CharacterType::Ent;
  PriceType priceType = PriceType::Coin;  // carried as authored; buying always pays coins
  int price = 0;                          // coins
  engine::Handle<engine::GameObject> objectToBuy;  // the character's template
  UnlockStat unlockStat = UnlockStat::Wave;
  int unlockLevel = 1;  // wave number or tower level needed; 1: never locked
  std::string name;
  std::string name_TR;
  std::string abilityName;
  std::string abilityName_TR;
  std::string explanation;
  std::string explanation_TR;
  DurabilityRate durabilityRate = DurabilityRate::Low;
  std::vector<AbilityExplanation> abilityExplanation;

  static void DeclareFields(engine::Fields<CharacterShopStat>& f);
  void Validate(std::vector<std::string>& problems) const override;

  // Each in the current language.
  const std::string& GetName() const;
  const std::string& GetAbilityName() const;
  const std::string& GetExplanation() const;
  // The explanation line `index`; an empty text for an index outside the authored lines.
  const std::string& GetAbilityFunction(int index) const;
  // "Wave" / "Tower Lvl", or "Dalga" / "Kule Lvl".
  std::string_view GetUnlockState() const;
  // "LOW", "MEDIUM", "HIGH", "IMMORTAL" (any value from VeryHigh up), or the Turkish words.
  std::string_view GetDurabilityAsString() const;
  DurabilityRate GetDurabilityRate() const { return durabilityRate; }

  // Unlock rule: never locked at unlock level 1; otherwise locked while the progress (the
  // current wave for a Wave lock, the tower's stored level for a Tower lock) is below it.
  bool IsLockedAt(int currentWawe, int towerLevel) const;
  // The same against a live scene: its game-mode controller's wave and its tower's level.
  bool IsLocked(const engine::Scene& scene) const;
  // "Wave : 5", "Kule Lvl : 3" ...
  std::string GetLockText() const;
};

// The durability word of `rate` in `language` (the table the shop shows).
std::string_view DurabilityWord(DurabilityRate rate, UI::Languages language);

}  // namespace Kestrow::Stats

template <>
struct engine::EnumTraits<Kestrow::Stats::CharacterShopStat::UnlockStat> {
  using E = Kestrow::Stats::CharacterShopStat::UnlockStat;
  static constexpr std::pair<std::string_view, E> values[] = {{"Tower", E::Tower}, {"Wave", E::Wave}};
};

template <>
struct engine::EnumTraits<Kestrow::Stats::CharacterShopStat::PriceType> {
  using E = Kestrow::Stats::CharacterShopStat::PriceType;
  static constexpr std::pair<std::string_view, E> values[] = {{"Coin", E::Coin}, {"Diamond", E::Diamond}};
};
