// The authored catalogue, levels and translations of the real content.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/CharacterShopStat.h"
#include "game/Stats/CurrentLevelControl.h"
#include "game/Stats/EnemyUpgradeSystem.h"
#include "game/Stats/PurchasableObject.h"
#include "game/Stats/UpgradeSystemSO.h"
#include "game/UI/LanguageTranslator.h"
#include "support/MainScene.h"

namespace {

namespace fs = std::filesystem;
using Kestrow::Stats::CharacterClass;
using Kestrow::Stats::CharacterShopStat;

// Loads the main scene together with the asset database, because the components under test sit
// both on templates and on objects placed in the scene.
class CatalogueContentTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testsupport::LoadMainScene(db, scene, mixer, 5)); }
  // Empties the scene while the database and mixer it was loaded with still exist.
  void TearDown() override { scene.Clear(); }
  // Joins the components found on templates with those in the scene, templates first. The pointers
  // are borrowed and are valid only until TearDown clears the scene. A character present in both
  // places appears twice, so callers must accept repeats.
  template <typename T>
  std::vector<T*> Everywhere() {
    std::vector<T*> all = db.templates().FindObjectsOfTypeAll<T>();
    for (T* t : scene.FindObjectsOfTypeAll<T>()) all.push_back(t);
    return all;
  }
  // Declared first, so it is constructed before the members that load content and destroyed after
  // them.
  testsupport::TempDataFolder data{"kestrow-catalogue-content"};
  engine::RecordingMixer mixer;
  engine::AssetDatabase db;
  engine::Scene scene;
};

TEST_F(CatalogueContentTest, EveryLevelledCharacterHasItsOwnLevelAndScaling) {
  // Remembers which class was first seen with each stored level asset.
  std::map<const Kestrow::LevelDataSO*, CharacterClass> owner;
  for (auto* levels : Everywhere<Kestrow::Stats::CurrentLevelControl>()) {
    const std::string who = levels->gameObject().name();
    auto* stats = levels->GetComponent<Kestrow::Stats::BaseStats>();
    // Fatal, because the lines below go through stats; the two checks after it let the loop go on
    // to report further characters.
    ASSERT_NE(stats, nullptr) << who;
    EXPECT_NE(levels->levelData, nullptr) << who;
    EXPECT_NE(stats->infinitiveData, nullptr) << who;
    // emplace leaves an existing entry as it is, so the iterator gives the first class seen with
    // this asset. A template and its scene copy share a class and pass; two different classes on
    // one asset fail.
    auto [it, fresh] = owner.emplace(levels->levelData, stats->GetCharacterClass());
    EXPECT_EQ(it->second, stats->GetCharacterClass()) << who << " shares another character's stored level";
  }
  // The loop above sees just the objects that have a level control, so one that lost it would go
  // unnoticed. The tower and the player are therefore looked up by tag.
  for (const char* tag : {"Tower", "Player"})
    EXPECT_NE(scene.FindWithTag(tag)->GetComponent<Kestrow::Stats::CurrentLevelControl>(), nullptr) << tag;
}

TEST_F(CatalogueContentTest, EveryShopEntryNamesACompleteCharacterInBothLanguages) {
  std::set<CharacterClass> starters{CharacterClass::FlameEnt, CharacterClass::KnightEnt, CharacterClass::BomberEnt};
  int waveLocked = 0, towerLocked = 0, fixtures = 0, forSale = 0;
  for (CharacterShopStat* shop : db.AllOfType<CharacterShopStat>()) {
    const std::string who = shop->id();
    // The next lines follow this reference, so a missing object ends the test instead of being
    // dereferenced.
    ASSERT_TRUE(shop->objectToBuy) << who;
    auto* stats = shop->objectToBuy->GetComponent<Kestrow::Stats::BaseStats>();
    ASSERT_NE(stats, nullptr) << who;
    EXPECT_NE(shop->objectToBuy->GetComponent<Kestrow::Stats::PurchasableObject>(), nullptr) << who;
    ASSERT_NE(stats->GetInfoStats(), nullptr) << who;
    EXPECT_EQ(stats->shopStats, shop) << who << ": the character points back at its entry";
    EXPECT_GE(shop->price, 0) << who;
    for (const std::string* text : {&shop->name, &shop->name_TR, &shop->abilityName, &shop->abilityName_TR,
                                    &shop->explanation, &shop->explanation_TR})
      EXPECT_FALSE(text->empty()) << who;
    EXPECT_FALSE(shop->abilityExplanation.empty()) << who;
    for (const auto& line : shop->abilityExplanation)
      EXPECT_TRUE(!line.abilityFunctionEng.empty() && !line.abilityFunctionTr.empty()) << who;

    bool starter = starters.contains(stats->GetCharacterClass());
    EXPECT_EQ(stats->GetInfoStats()->IsPurchased(), starter) << who << ": only the starters are owned at first";
    // A starter is owned from the beginning, so it may carry no lock, and it is left out of the
    // sale counts and the pose check.
    if (starter) {
      EXPECT_EQ(shop->unlockLevel, 1) << who;
      continue;
    }
    ++forSale;
    // Level 1 means no lock and is counted on neither side. The conditional picks which of the two
    // counters the increment applies to.
    if (shop->unlockLevel > 1) (shop->unlockStat == CharacterShopStat::UnlockStat::Wave ? waveLocked : towerLocked)++;
    if (shop->characterType == Kestrow::Stats::CharacterType::Fixture) ++fixtures;
    // The idle pose is the template's sprite; the attack pose sits beside it.
    auto* sprite = shop->objectToBuy->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr) << who;
    // The attack pose is found by file name: for an idle sprite "ent/frost.svg" the file
    // "ent/frost_attack.svg" must exist in the same folder.
    fs::path idle = fs::path(KESTROW_ASSETS_DIR) / "sprites" / sprite->sprite;
    fs::path attack = idle.parent_path() / (idle.stem().string() + "_attack.svg");
    EXPECT_TRUE(fs::exists(idle) && fs::exists(attack)) << who;
  }
  // Lower bounds instead of exact counts leave room for new characters, but the catalogue must
  // keep something for sale, both sorts of lock and a fixture.
  EXPECT_GE(forSale, 3);
  EXPECT_GE(waveLocked, 1);
  EXPECT_GE(towerLocked, 1);
  EXPECT_GE(fixtures, 1);
}

TEST_F(CatalogueContentTest, UpgradeTablesClimbAndTheStrengthTableIsOnTheController) {
  // Starts at 1 because each entry is compared with the one before it; a table with no entry or a
  // single one passes. Equal limits fail, as the climb must be strict.
  for (auto* table : db.AllOfType<Kestrow::Stats::UpgradeSystemSO>())
    for (size_t i = 1; i < table->upgradeData.size(); ++i)
      EXPECT_LT(table->upgradeData[i - 1].limitLevel, table->upgradeData[i].limitLevel) << table->id();
  // Goes through the controller in the scene, so the check covers the reference to the strength
  // table as well as its contents.
  auto* controller = scene.FindWithTag("GameController")->GetComponent<Kestrow::Core::ShowHideGameobjects>();
  const Kestrow::Stats::EnemyUpgradeSystem* strength = controller->GetUpgradeSystem();
  ASSERT_NE(strength, nullptr);
  // Calling back() on an empty vector is undefined, so an empty table has to stop the test here.
  ASSERT_FALSE(strength->data.empty());
  // The endless phase grows the enemies by the table's last entry, and by something.
  EXPECT_FLOAT_EQ(strength->SelectStrentghPercen(strength->data.back().startingLevel + 5),
                  strength->data.back().strengthPercentage);
  EXPECT_GT(strength->data.back().strengthPercentage, 0);
}

TEST_F(CatalogueContentTest, EveryTranslatedTextHasBothVersions) {
  // Counts what was looked at, so that a scene and templates without any translated text cannot
  // pass unnoticed.
  int entries = 0;
  for (auto* translator : Everywhere<Kestrow::UI::LanguageTranslator>())
    for (const auto& entry : translator->textData) {
      ++entries;
      EXPECT_TRUE(entry.textComponent) << translator->gameObject().name();
      EXPECT_TRUE(!entry.english.empty() && !entry.turkish.empty()) << translator->gameObject().name();
    }
  EXPECT_GT(entries, 0);
}

}  // namespace
