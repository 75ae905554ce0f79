// The character catalogue: unlock rule and lock texts, durability words, explanation lines,
// the purchase flag in the save file, and summons with a limited life.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Core/LanguageSettings.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/CharacterShopStat.h"
#include "game/Stats/ChooseSummonType.h"
#include "game/Stats/InfoStats.h"
#include "game/Stats/PurchasableObject.h"
#include "game/core/BattleWorld.h"

using engine::Json;
using Kestrow::Stats::CharacterShopStat;
using Kestrow::Stats::DurabilityRate;
using Kestrow::UI::Languages;
using UnlockStat = Kestrow::Stats::CharacterShopStat::UnlockStat;

namespace {

// A live scene whose LanguageSettings the data assets follow while it exists.
struct LanguageScene {
  engine::Scene scene;
  // Depends on scene being declared above it: members are initialized in order, and this one
  // creates its object there.
  Kestrow::Core::LanguageSettings& settings = scene.CreateObject("GameController").AddComponent<Kestrow::Core::LanguageSettings>();
  explicit LanguageScene(Languages language) {
    // Chosen before the first step, so the settings component already has the language when the
    // scene starts it.
    settings.language = language;
    scene.Step(1.0f / 60);
  }
};

// One row of the unlock rule. It gives progress on both tracks, wave and tower, so that a row can
// show that the track not asked for is ignored.
struct UnlockCase {
  const char* why;
  UnlockStat stat;
  int unlockLevel;
  int wave, towerLevel;
  bool locked;
};

class UnlockRule : public ::testing::TestWithParam<UnlockCase> {};

// Progress equal to the unlock level opens the entry; only less keeps it locked. Level 1 stands
// apart: progress 0 is below 1, yet the first two rows expect it open.
TEST_P(UnlockRule, LocksWhileTheProgressIsBelowTheUnlockLevel) {
  const UnlockCase& c = GetParam();
  CharacterShopStat shop;
  shop.unlockStat = c.stat;
  shop.unlockLevel = c.unlockLevel;
  EXPECT_EQ(shop.IsLockedAt(c.wave, c.towerLevel), c.locked) << c.why;
}

// In the rows with a real lock the other track is set to mislead: wave 50 beside a tower at 2, or
// tower 99 beside wave 4. Reading the wrong track would turn each of those four results around.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, UnlockRule,
    ::testing::Values(UnlockCase{"unlock level 1 is never locked", UnlockStat::Wave, 1, 0, 0, false},
                      UnlockCase{"not even as a tower lock", UnlockStat::Tower, 1, 1, 0, false},
                      UnlockCase{"tower lock at 3, tower at 2", UnlockStat::Tower, 3, 50, 2, true},
                      UnlockCase{"tower lock at 3, tower at 3", UnlockStat::Tower, 3, 1, 3, false},
                      UnlockCase{"wave lock at 5, wave 4", UnlockStat::Wave, 5, 4, 99, true},
                      UnlockCase{"wave lock at 5, wave 5", UnlockStat::Wave, 5, 5, 1, false}));

TEST(Catalogue, AWaveLockOpensOnceTheWaveBeforeItIsWon) {
  spine_test::BattleWorld w;
  w.Begin();
  CharacterShopStat shop;
  // unlockStat is left at its default, which has to be the wave lock for the two checks below to
  // hold.
  shop.unlockLevel = 5;
  // The index counts from zero, so 3 means wave 4, still below 5, and 4 means wave 5, which opens
  // the lock.
  w.controller.currentEnemySpawnerIndex = 3;  // playing wave 4
  EXPECT_TRUE(shop.IsLocked(w.scene));
  w.controller.currentEnemySpawnerIndex = 4;  // wave 4 won
  EXPECT_FALSE(shop.IsLocked(w.scene));
}

TEST(Catalogue, LockTextsInBothLanguages) {
  CharacterShopStat wave, tower;
  wave.unlockLevel = 5;
  tower.unlockStat = UnlockStat::Tower;
  tower.unlockLevel = 3;
  EXPECT_EQ(wave.GetLockText(), "Wave : 5") << "English without a scene";
  EXPECT_EQ(tower.GetLockText(), "Tower Lvl : 3");
  {
    // The block limits the life of this scene: at its closing brace the settings are gone, and the
    // same shop objects must fall back to English.
    LanguageScene turkish(Languages::Turkish);
    EXPECT_EQ(wave.GetLockText(), "Dalga : 5");
    EXPECT_EQ(tower.GetLockText(), "Kule Lvl : 3");
  }
  EXPECT_EQ(wave.GetLockText(), "Wave : 5") << "the scene is gone: English again";
  EXPECT_EQ(CharacterShopStat::kLockedPriceText, "?????");
}

TEST(Catalogue, DurabilityWordsIncludingValuesAboveVeryHigh) {
  struct Row {
    DurabilityRate rate;
    const char* english;
    const char* turkish;
  };
  // The last row casts 7, a value the enum does not name, and expects the highest word instead of
  // an empty text.
  for (const Row& row : {Row{DurabilityRate::Low, "LOW", "DÜŞÜK"}, Row{DurabilityRate::Medium, "MEDIUM", "ORTA"},
                         Row{DurabilityRate::High, "HIGH", "YÜKSEK"},
                         Row{DurabilityRate::VeryHigh, "IMMORTAL", "ÖLÜMSÜZ"},
                         Row{static_cast<DurabilityRate>(7), "IMMORTAL", "ÖLÜMSÜZ"}}) {
    EXPECT_EQ(Kestrow::Stats::DurabilityWord(row.rate, Languages::English), row.english);
    EXPECT_EQ(Kestrow::Stats::DurabilityWord(row.rate, Languages::Turkish), row.turkish);
  }
}

TEST(Catalogue, TextsFollowTheLanguageAndAMissingLineIsEmpty) {
  CharacterShopStat shop;
  shop.name = "Frost Ent";
  shop.name_TR = "Buz Ent";
  shop.durabilityRate = DurabilityRate::High;
  // One line only, so index 1 is already past the end.
  shop.abilityExplanation = {{"Slows enemies", "Düşmanları yavaşlatır", true, true}};
  EXPECT_EQ(shop.GetAbilityFunction(0), "Slows enemies");
  EXPECT_EQ(shop.GetAbilityFunction(1), "") << "the shop asks for line 1 of every character";
  // A negative index counts as a missing line too and must not reach the list.
  EXPECT_EQ(shop.GetAbilityFunction(-1), "");
  // The scene appears halfway through the test and shop is not told about it. The texts must
  // therefore be chosen at each call, not stored when the fields are set.
  LanguageScene turkish(Languages::Turkish);
  EXPECT_EQ(shop.GetName(), "Buz Ent");
  EXPECT_EQ(shop.GetAbilityFunction(0), "Düşmanları yavaşlatır");
  EXPECT_EQ(shop.GetDurabilityAsString(), "YÜKSEK");
}

// Wires a character whose purchase flag lives in an InfoStats object reached through its
// BaseStats. PurchasableObject reads and writes that flag for the save file.
class PurchaseFlag : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& stats = character.AddComponent<Kestrow::Stats::BaseStats>();
    // Linked before the step below, so the character already has its info when its components
    // start.
    stats.infoStat = &info;
    scene.Step(1.0f / 60);
  }
  // Has to be the first member, since the initializers of character and purchasable create their
  // objects in it.
  engine::Scene scene;
  Kestrow::Stats::InfoStats info;
  engine::GameObject& character = scene.CreateObject("Frost Ent");
  Kestrow::Stats::PurchasableObject& purchasable = character.AddComponent<Kestrow::Stats::PurchasableObject>();
};

TEST_F(PurchaseFlag, TrueAndFalseRoundTrip) {
  purchasable.RestoreFromJToken(Json(true));
  EXPECT_TRUE(info.IsPurchased());
  // The component has its own copy of the flag, which must follow the one in info.
  EXPECT_TRUE(purchasable.isPurchased);
  EXPECT_EQ(purchasable.CaptureAsJToken(), Json(true));
  purchasable.RestoreFromJToken(Json(false));
  EXPECT_FALSE(info.IsPurchased());
  EXPECT_EQ(purchasable.CaptureAsJToken(), Json(false));
}

TEST_F(PurchaseFlag, AnythingButABooleanKeepsTheFlag) {
  // Starts from true, so input wrongly taken as false, such as "0" or null, would show. The number
  // 1 would leave the flag true either way, and there the log entry is what proves the refusal.
  info.PurchaseObject();
  for (const char* bad : {"1", "0", R"("false")", "null", "{}", "[]"}) {
    engine::LogCapture log;
    purchasable.RestoreFromJToken(Json::parse(bad));
    EXPECT_TRUE(info.IsPurchased()) << bad;
    EXPECT_TRUE(log.Contains("PurchasableObject")) << bad;
  }
}

TEST(SummonLifetime, AConfiguredSummonGoesAfterItsLifetimeInGameTime) {
  // The lifetime is game time: 8 seconds last 8 real seconds at scale 1 but 4 at scale 2.
  for (float scale : {1.0f, 2.0f}) {
    engine::Scene scene;
    engine::GameObject& archer = scene.CreateObject("archer");
    auto& slider = scene.CreateObject("bar").AddComponent<engine::Slider>();
    auto& summon = archer.AddComponent<Kestrow::Stats::ChooseSummonType>();
    summon.lifetimeSlider = &slider;
    summon.ConfigureSummon(8);
    // The handle turns false once the object is destroyed, while the archer reference would
    // dangle, so the checks below use the handle.
    engine::Handle<engine::GameObject> handle = &archer;
    scene.time().timeScale = scale;
    // A power of two is exact in binary, so adding up hundreds of frames brings no rounding drift.
    constexpr float kFrame = 1.0f / 64;
    float expectedRealSeconds = 8 / scale;
    // Stops about a tenth of a second early: 505 steps at scale 1 and 249 at scale 2. That leaves
    // roughly 0.11 and 0.22 game seconds, both under the 0.25 allowed for the bar.
    for (int i = 0; i < int((expectedRealSeconds - 0.1f) / kFrame); ++i) scene.Step(kFrame);
    ASSERT_TRUE(handle) << "still on the field just before its time, at " << scale << "x";
    EXPECT_FLOAT_EQ(slider.maxValue(), 8);
    EXPECT_LE(slider.value(), 0.25f) << "the bar counts down what is left";
    // Twelve more steps, 0.1875 real seconds, carry both runs past the end: to about 8.08 game
    // seconds at scale 1 and 8.16 at scale 2.
    for (int i = 0; i < int(0.2f / kFrame); ++i) scene.Step(kFrame);
    EXPECT_FALSE(handle) << "gone a little after its time, at " << scale << "x";
  }
}

TEST(SummonLifetime, AnUnconfiguredSummonStays) {
  engine::Scene scene;
  engine::GameObject& warrior = scene.CreateObject("warrior");
  // Sets the field directly without calling ConfigureSummon, so a lifetime alone must not start
  // the countdown.
  warrior.AddComponent<Kestrow::Stats::ChooseSummonType>().lifetime = 1;
  engine::Handle<engine::GameObject> handle = &warrior;
  // 200 steps make 3.125 seconds, about three times the lifetime set above.
  for (int i = 0; i < 200; ++i) scene.Step(1.0f / 64);
  EXPECT_TRUE(handle);
}

}  // namespace
