// The whole roster as the shop sells it: every catalogue entry, whoever authored it, names a
// character that can be played (stat rows, an ability of registered strategies, a shot, art on
// disk, a card in the shop), no two characters look alike, and unlocks and prices climb
// together through the campaign.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Ability/Ability.h"
#include "game/Ability/CooldownSupporter.h"
#include "game/Ability/CurrentAbility.h"
#include "game/Ability/EffectStrategy.h"
#include "game/Ability/ExtraDamageSupporter.h"
#include "game/Ability/FilterStrategy.h"
#include "game/Ability/HealthRegenSupporter.h"
#include "game/Ability/ManaRegenSupporter.h"
#include "game/Ability/MoneySupporter.h"
#include "game/Ability/TargetingStrategy.h"
#include "game/Ability/TowerSupporter.h"
#include "game/Combat/ProjectileLauncher.h"
#include "game/Shop/ShopObject.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/CharacterShopStat.h"
#include "game/Stats/CurrentLevelControl.h"
#include "game/Stats/Progression.h"
#include "game/Stats/SpecialStats.h"
#include "game/UI/LanguageTranslator.h"
#include "support/MainScene.h"

namespace {

namespace fs = std::filesystem;
using Kestrow::Stats::CharacterShopStat;
using Kestrow::Stats::Stat;

class RosterContentTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testsupport::LoadMainScene(db, scene, mixer, 5)); }
  void TearDown() override { scene.Clear(); }

  static bool SpriteExists(const std::string& sprite) {
    return !sprite.empty() && fs::exists(fs::path(KESTROW_ASSETS_DIR) / "sprites" / sprite);
  }
  static bool Registered(const engine::DataAsset* asset) {
    return asset && engine::TypeRegistry::Get().FindDataAsset(asset->typeInfo().name) != nullptr;
  }
  // The shop card selling `entry`, wherever in the shop it is.
  Kestrow::Shop::ShopObject* CardOf(const CharacterShopStat* entry) {
    for (auto* card : scene.FindObjectsOfType<Kestrow::Shop::ShopObject>(true))
      if (card->shopStat == entry) return card;
    return nullptr;
  }
  // The wave by which an entry is open: tower levels count as waves (the tower is levelled
  // about once a wave).
  static int OpensAt(const CharacterShopStat& entry) { return std::max(1, entry.unlockLevel); }

  testsupport::TempDataFolder data{"kestrow-roster-content"};
  engine::RecordingMixer mixer;
  engine::AssetDatabase db;
  engine::Scene scene;
};

TEST_F(RosterContentTest, EveryCatalogueCharacterCanBePlayed) {
  for (CharacterShopStat* entry : db.AllOfType<CharacterShopStat>()) {
    const std::string who = entry->id();
    ASSERT_TRUE(entry->objectToBuy) << who;
    engine::GameObject& character = *entry->objectToBuy;
    auto* stats = character.GetComponent<Kestrow::Stats::BaseStats>();
    ASSERT_NE(stats, nullptr) << who;
    auto* levels = character.GetComponent<Kestrow::Stats::CurrentLevelControl>();
    EXPECT_TRUE(levels && levels->levelData) << who << ": no level record";
    EXPECT_NE(stats->GetInfinitiveData(), nullptr) << who << ": no endless scaling";
    auto* special = character.GetComponent<Kestrow::Stats::SpecialStats>();
    EXPECT_TRUE(special && special->specialStatsData) << who << ": no special stats";

    // Its stat rows run over at least 20 levels; what an ability costs is always there.
    Kestrow::Stats::Progression* table = stats->GetProgression();
    ASSERT_NE(table, nullptr) << who;
    EXPECT_TRUE(table->HasClass(stats->GetCharacterClass())) << who << ": no stat rows";
    // A supporter works by standing in its slot: it has no ability to pay for or to fire.
    const bool supporter = character.GetComponent<Kestrow::Ability::CooldownSupporter>() ||
                           character.GetComponent<Kestrow::Ability::ExtraDamageSupporter>() ||
                           character.GetComponent<Kestrow::Ability::HealthRegenSupporter>() ||
                           character.GetComponent<Kestrow::Ability::ManaRegenSupporter>() ||
                           character.GetComponent<Kestrow::Ability::MoneySupporter>() ||
                           character.GetComponent<Kestrow::Ability::TowerSupporter>();
    if (!supporter)
      for (Stat stat : {Stat::CooldownTime, Stat::Mana})
        EXPECT_GE(table->GetLevelsLength(stat, stats->GetCharacterClass()), 20) << who << " " << int(stat);
    for (Stat stat : {Stat::AbilityEffectTime, Stat::AbilityEffectPercentage, Stat::SecondEffectPercentage})
      if (table->HasStat(stat, stats->GetCharacterClass()))
        EXPECT_GE(table->GetLevelsLength(stat, stats->GetCharacterClass()), 20) << who << " " << int(stat);

    // An ability made of registered strategies only.
    auto* current = character.GetComponent<Kestrow::Ability::CurrentAbility>();
    if (!supporter || current) {
      ASSERT_TRUE(current && current->ability) << who << ": no ability";
      const Kestrow::Ability::Ability& ability = *current->ability;
      EXPECT_TRUE(Registered(ability.targetingStrategy)) << who << ": targeting";
      for (auto* filter : ability.filteringStrategies) EXPECT_TRUE(Registered(filter)) << who << ": a filter";
      ASSERT_FALSE(ability.effectStrategies.empty()) << who << ": an ability that does nothing";
      for (auto* effect : ability.effectStrategies) EXPECT_TRUE(Registered(effect)) << who << ": an effect";
    }

    // A launcher with a shot that can be seen, when it shoots at all.
    if (auto* launcher = character.GetComponent<Kestrow::Combat::ProjectileLauncher>()) {
      ASSERT_TRUE(launcher->projectile) << who << ": a launcher without a shot";
      auto* shot = launcher->projectile->GetComponentInChildren<engine::SpriteRenderer>(true);
      EXPECT_TRUE(shot && SpriteExists(shot->sprite)) << who << ": the shot has no picture";
    }

    // Idle and attack poses on disk, and a shop card that shows the idle one.
    auto* sprite = character.GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr) << who;
    EXPECT_TRUE(SpriteExists(sprite->sprite)) << who << ": " << sprite->sprite;
    fs::path idle(sprite->sprite);
    EXPECT_TRUE(SpriteExists((idle.parent_path() / (idle.stem().string() + "_attack.svg")).string()))
        << who << ": no attack pose";
    Kestrow::Shop::ShopObject* card = CardOf(entry);
    ASSERT_NE(card, nullptr) << who << ": not sold in the shop";
    bool shown = false;
    for (auto* image : card->gameObject().GetComponentsInChildren<engine::Image>(true))
      shown = shown || image->sprite == sprite->sprite;
    EXPECT_TRUE(shown) << who << ": the shop card does not show the character";
  }
}

// A strategy no character uses is a piece of the game no player ever sees. Two are left out on
// purpose: the continuous health effect hurts the targets list, which no targeting fills, so
// it would be an effect line that does nothing; the continuous targeting's use is never paid
// and its standing area does not grow with the character, so its upgrades would buy nothing.
TEST_F(RosterContentTest, EveryAbilityStrategyIsUsedByTheContent) {
  const std::set<std::string> unusable = {"Kestrow.Ability.ContinuousHealthEffect",
                                          "Kestrow.Ability.ContinuousTargeting"};
  std::set<std::string> used;
  for (const engine::DataAsset* asset : db.AllOfType<engine::DataAsset>()) used.insert(asset->typeInfo().name);
  int strategies = 0;
  for (const auto& [name, info] : engine::TypeRegistry::Get().dataAssets()) {
    if (!info->create) continue;
    std::unique_ptr<engine::DataAsset> probe = info->create();
    if (!dynamic_cast<Kestrow::Ability::TargetingStrategy*>(probe.get()) &&
        !dynamic_cast<Kestrow::Ability::FilterStrategy*>(probe.get()) &&
        !dynamic_cast<Kestrow::Ability::EffectStrategy*>(probe.get()))
      continue;
    ++strategies;
    if (unusable.contains(name)) continue;
    EXPECT_TRUE(used.contains(info->name)) << name << " is used by no authored asset";
  }
  EXPECT_GT(strategies, 20) << "the strategies were found in the registry";
}

// A card's owned label reads in the player's language like the rest of the shop.
TEST_F(RosterContentTest, EveryCardsOwnedLabelIsTranslated) {
  std::set<const engine::Text*> translated;
  for (auto* translator : scene.FindObjectsOfType<Kestrow::UI::LanguageTranslator>(true))
    for (const auto& entry : translator->textData)
      if (!entry.turkish.empty()) translated.insert(entry.textComponent.get());
  int cards = 0;
  for (auto* card : scene.FindObjectsOfType<Kestrow::Shop::ShopObject>(true)) {
    engine::GameObject* owned = card->availableText.get();
    if (!owned) continue;
    ++cards;
    for (auto* text : owned->GetComponentsInChildren<engine::Text>(true))
      EXPECT_TRUE(translated.contains(text)) << card->gameObject().name() << ": \"" << text->text << "\"";
  }
  EXPECT_GT(cards, 30);
}

TEST_F(RosterContentTest, NoTwoCharactersLookAlike) {
  std::map<std::string, std::string> ownerOfSprite;
  for (CharacterShopStat* entry : db.AllOfType<CharacterShopStat>()) {
    auto* sprite = entry->objectToBuy ? entry->objectToBuy->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sprite) continue;  // reported by the test above
    auto [it, fresh] = ownerOfSprite.emplace(sprite->sprite, entry->id());
    EXPECT_TRUE(fresh) << entry->id() << " wears the sprite of " << it->second;
  }
}

TEST_F(RosterContentTest, UnlocksAndPricesClimbTogether) {
  std::vector<const CharacterShopStat*> forSale;
  for (CharacterShopStat* entry : db.AllOfType<CharacterShopStat>())
    if (entry->price > 0 && entry->priceType == CharacterShopStat::PriceType::Coin) forSale.push_back(entry);
  ASSERT_FALSE(forSale.empty());
  std::sort(forSale.begin(), forSale.end(), [](auto* a, auto* b) { return OpensAt(*a) < OpensAt(*b); });

  // Something later is never a bargain next to something earlier: at least half its price.
  for (size_t i = 0; i < forSale.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (OpensAt(*forSale[j]) < OpensAt(*forSale[i]))
        EXPECT_GE(forSale[i]->price * 2, forSale[j]->price)
            << forSale[i]->id() << " opens after " << forSale[j]->id() << " at less than half its price";

  // Something new opens every few waves from the start until wave 40.
  int previous = 1;
  for (const CharacterShopStat* entry : forSale) {
    if (OpensAt(*entry) > 40) break;
    EXPECT_LE(OpensAt(*entry) - previous, 4) << "nothing new between wave " << previous << " and " << entry->id();
    previous = OpensAt(*entry);
  }
  EXPECT_GE(previous, 36) << "the last new character opens at wave " << previous;
}

}  // namespace
