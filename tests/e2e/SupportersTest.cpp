// The supporters on the real content: bought through the shop into the slots, they raise the
// coins of a battle, and after the save and a restart each of their modifiers is in place
// exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "game/Combat/ProjectileLauncher.h"
#include "game/Control/TowerControl.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Mana.h"
#include "game/Reward/RandomDropper.h"
#include "game/Shop/Purse.h"
#include "game/Shop/ShopObject.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/Health.h"
#include "game/Stats/InfinitiveStats.h"
#include "game/Stats/RandomDropConfig.h"
#include "game/Stats/SpecialValuesSO.h"
#include "game/UI/BuyingInfoPanel.h"
#include "support/MainScene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using Kestrow::Stats::CharacterClass;
using Panel = Kestrow::UI::BuyingInfoPanel;

struct Game : testsupport::MainSceneRun {
  ::testing::AssertionResult Start() {
    auto loaded = Load(23);
    StepSeconds(1);
    return loaded;
  }
  Kestrow::Mana& Mana() { return *scene.FindWithTag("Player")->GetComponent<Kestrow::Mana>(); }
  Kestrow::Stats::Health& Tower() { return *scene.FindWithTag("Tower")->GetComponent<Kestrow::Stats::Health>(); }
  Panel& BuyingPanel() { return *scene.FindWithTag("BuyingInfoPanel")->GetComponent<Panel>(); }
  template <typename T>
  T& Asset(const char* id) {
    T* asset = db.Get<T>(id);
    EXPECT_NE(asset, nullptr) << id;
    return *asset;
  }
  std::optional<CharacterClass> Holds(int slot) {
    engine::GameObject* o = scene.Find("Slot Canvas/Slot " + std::to_string(slot) + "/Button");
    return o ? o->GetComponent<Kestrow::Core::CharacterButtonControl>()->CurrentUserClass() : std::nullopt;
  }

  // Wave 39 in the menu, every slot open and coins for the whole shop.
  void ReadyToShop() {
    Controller().currentEnemySpawnerIndex = 38;
    scene.FindWithTag("Tower")->GetComponent<Kestrow::Control::TowerControl>()->RestoreFromJToken(
        engine::Json{{"buttonAmount", 6}});
    Purse().GainMoney(100000);
    StepSeconds(0.1);
  }
  // A touch on the slot, on the row of the list it opened, and on Buy.
  void Buy(int slot, const char* list, const char* row) {
    scene.Find("Slot Canvas/Slot " + std::to_string(slot) + "/Button")
        ->GetComponent<Kestrow::Core::CharacterButtonControl>()
        ->UseButton();
    StepSeconds(0.1);
    Kestrow::Shop::ShopObject* o = testsupport::TurnShopListTo(scene, list, row);
    ASSERT_NE(o, nullptr) << row << " is on no page of " << list;
    o->buyButton->Click();
    StepSeconds(0.1);
    ASSERT_TRUE(BuyingPanel().IsOpen()) << row;
    BuyingPanel().buyButton->Click();
    StepSeconds(0.1);
    BuyingPanel().quitButton->Click();
    StepSeconds(0.1);
  }
  // The coins one battle of the current wave brings in: every enemy is felled as soon as its
  // drop is worked out (once it has started), so all of them pay.
  double CoinsOfABattle() {
    const double before = Purse().GetMoney();
    Controller().StartGame();
    for (int frame = 0; frame < 240 * 60 && !(Controller().isInMenu && Controller().isSaveable); ++frame) {
      scene.Step(kFrame);
      for (engine::GameObject* enemy : scene.FindGameObjectsWithTag("Enemy")) {
        auto* health = enemy->GetComponent<Kestrow::Stats::Health>();
        auto* dropper = enemy->GetComponent<Kestrow::Reward::RandomDropper>();
        if (health && !health->IsDead() && (!dropper || dropper->started())) health->TakeDamage(nullptr, 1e9);
      }
    }
    EXPECT_TRUE(Controller().isInMenu && Controller().isSaveable) << "the battle ended";
    return Purse().GetMoney() - before;
  }
};

class SupportersTest : public ::testing::Test {
 protected:
  testsupport::TempDataFolder data{"kestrow-e2e-supporters"};
};

// Each supporter's level-1 percentage, as the stat table has it.
constexpr float kTreasurer = 10, kDruid = 10, kBuilder = 8, kChrono = 5, kDefender = 5;

TEST_F(SupportersTest, ATreasurerRaisesTheBattlesCoinsAndEverySupporterCountsOnceAfterARestart) {
  double plainCoins = 0;
  {
    Game plain;
    ASSERT_TRUE(plain.Start());
    plain.ReadyToShop();
    plainCoins = plain.CoinsOfABattle();
  }
  testsupport::TempDataFolder second{"kestrow-e2e-supporters-placed"};  // the placed game's own save
  float towerDurability = 0;
  {
    Game placed;
    ASSERT_TRUE(placed.Start());
    towerDurability = placed.Tower().durability;
    placed.ReadyToShop();
    placed.Buy(0, "EntShop Panel", "MoneySupporterEnt");
    ASSERT_EQ(placed.Holds(0), CharacterClass::MoneySupporterEnt);
    EXPECT_FLOAT_EQ(placed.Asset<Kestrow::Stats::RandomDropConfig>("rewards/drops/normal").coinData.percentageModifier,
                    kTreasurer);
    const double coins = placed.CoinsOfABattle();
    EXPECT_GT(coins, plainCoins * 1.05) << "the same wave, seeded alike, with a treasurer placed";

    placed.Buy(1, "EntShop Panel", "DruidEnt");
    placed.Buy(2, "EntShop Panel", "BuilderEnt");
    placed.Buy(3, "FixtureShop Panel", "ChronoMushroom");
    placed.Buy(4, "EntShop Panel", "DefenderEnt");
    placed.Buy(5, "EntShop Panel", "LightEnt");
    ASSERT_EQ(placed.Holds(5), CharacterClass::LightEnt);
    ASSERT_TRUE(testsupport::WinABattle(placed.scene, placed.Controller(), 240));  // saved afterwards
  }
  Game restarted;
  ASSERT_TRUE(restarted.Start());
  ASSERT_EQ(restarted.Holds(3), CharacterClass::ChronoMushroom) << "the save brought the slots back";
  for (const char* drops : {"rewards/drops/normal", "rewards/drops/mini-boss", "rewards/drops/boss"})
    EXPECT_FLOAT_EQ(restarted.Asset<Kestrow::Stats::RandomDropConfig>(drops).coinData.percentageModifier, kTreasurer)
        << drops;
  EXPECT_FLOAT_EQ(restarted.Mana().manaModifierPercentage, kDruid);
  EXPECT_FLOAT_EQ(restarted.Asset<Kestrow::Stats::InfinitiveStats>("stats/scaling/flame-ent").statSupportsRates.extraDamagePercen,
                  kBuilder);
  EXPECT_FLOAT_EQ(restarted.Asset<Kestrow::Stats::InfinitiveStats>("stats/scaling/builder-ent").statSupportsRates.extraDamagePercen, 0)
      << "never its own class";
  EXPECT_FLOAT_EQ(restarted.Asset<Kestrow::Stats::SpecialValuesSO>("special/values-ent").cooldownModifier, kChrono)
      << "once for the shared table, however many characters read it";
  EXPECT_FLOAT_EQ(restarted.Tower().durability, towerDurability + kDefender);
}

// The wise ent's and the attack ent's abilities fire by themselves once their cooldown is over,
// the gold mushroom's when its slot is touched; each raises what it raises for its effect time
// and wears off.
TEST_F(SupportersTest, TheSupportAbilitiesFireByThemselvesInBattleAndWearOff) {
  Game game;
  ASSERT_TRUE(game.Start());
  game.ReadyToShop();
  game.Buy(1, "EntShop Panel", "WiseEnt");
  game.Buy(2, "EntShop Panel", "AttackEnt");
  game.Buy(3, "FixtureShop Panel", "GoldMushroom");
  ASSERT_EQ(game.Holds(3), CharacterClass::GoldMushroom);
  game.Tower().isImmortial = true;  // the battle runs as long as the check needs
  auto* flame = game.scene.Find("Slot Canvas/Slot 0/Button")->GetComponent<Kestrow::Core::CharacterButtonControl>()->GetCurrentUser();
  ASSERT_NE(flame, nullptr);
  auto& launcher = *flame->GetComponent<Kestrow::Combat::ProjectileLauncher>();

  game.Controller().StartGame();
  game.StepSeconds(0.5);
  const float rate = game.Mana().manaRegenRate;
  const double damage = launcher.damage.value();
  float topRate = rate;
  double topDamage = damage;
  bool dropRaised = false, rateBack = false, damageBack = false;
  auto* goldSlot = game.scene.Find("Slot Canvas/Slot 3/Button")->GetComponent<Kestrow::Core::CharacterButtonControl>();
  for (int frame = 0; frame < 40 * 60; ++frame) {
    if (frame == 5 * 60) goldSlot->UseButton();  // what a touch on the slot does
    game.scene.Step(kFrame);
    topRate = std::max(topRate, game.Mana().manaRegenRate);
    topDamage = std::max(topDamage, launcher.damage.value());
    rateBack |= topRate > rate && std::abs(game.Mana().manaRegenRate - rate) < 1e-4f;
    damageBack |= topDamage > damage && std::abs(launcher.damage.value() - damage) < 1e-6;
    for (engine::GameObject* enemy : game.scene.FindGameObjectsWithTag("Enemy"))
      if (auto* dropper = enemy->GetComponent<Kestrow::Reward::RandomDropper>()) dropRaised |= dropper->isCashIncreased;
  }
  EXPECT_FLOAT_EQ(topRate, rate * 1.3f) << "the wise ent's 30 %";
  EXPECT_NEAR(topDamage, damage * 1.2, 1e-3) << "the attack ent's 20 %";
  EXPECT_TRUE(dropRaised) << "the gold mushroom's coins";
  EXPECT_TRUE(rateBack && damageBack) << "each boost wore off after its effect time";
  EXPECT_TRUE(game.Controller().isGameMode) << "still the same battle";
}

}  // namespace
