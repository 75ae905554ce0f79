/*
 * Checks the shop's info panel by playing through a ShopWorld: a slot's button opens the list, a
 * row opens the panel for that slot, and the panel buys, upgrades, equips or takes off. The
 * panel's mode follows from what is owned and what the slot holds, and it decides which of the
 * buttons show. Scene steps between actions let changes to the slot settle before the next check.
 * The text helpers are static and are checked without a scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/shop/ShopWorld.h"

using engine::GameObject;
using Kestrow::UI::BuyingInfoPanel;
using Kestrow::UI::ShopMode;
using shop_test::ShopWorld;
using slot_test::CharacterClass;

namespace {
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
}  // namespace

// The price is 100: coins equal to it are not enough, one more is.
TEST(BuyingInfoPanel, BuyingNeedsMoreCoinsThanThePriceAndPaysOnce) {
  ShopWorld w;
  w.purse.coin = 100;
  w.OpenRowFrom(w.ent1, w.windRow);
  ASSERT_EQ(w.panel.currentShopMode, ShopMode::SelectUnavailableCharacter);
  ASSERT_TRUE(w.Shown("Buy"));

  // Both calls are refused. The second must not start another error routine, which is why a single
  // error sound is counted below.
  w.panel.BuyObject();
  w.panel.BuyObject();  // a second touch while the error sound still plays
  EXPECT_EQ(w.purse.coin, 100);
  EXPECT_EQ(w.ent1.GetCurrentUser(), nullptr);
  EXPECT_TRUE(w.Shown("Inform"));
  EXPECT_EQ(w.TextOf("Inform").text, "NOT ENOUGH MONEY");
  EXPECT_EQ(w.TextOf("Inform").color, kRed);
  EXPECT_EQ(w.Plays("error.wav"), 1) << "one error sound while the routine waits";
  w.StepSeconds(2.1);
  EXPECT_FALSE(w.Shown("Inform")) << "the message goes after 2 s";

  // One coin above the price: 101 - 100 leaves 1, so a second charge would show in the balance.
  w.purse.coin = 101;
  w.panel.BuyObject();
  EXPECT_EQ(w.purse.coin, 1) << "paid once";
  EXPECT_EQ(w.ent1.CurrentUserClass(), CharacterClass::WindEnt);
  EXPECT_TRUE(ShopWorld::InfoOf(w.wind).IsPurchased());
  EXPECT_TRUE(w.windRow.characterBought);
  EXPECT_EQ(w.panel.currentShopMode, ShopMode::SelectCurrentCharacter);
  EXPECT_FALSE(w.Shown("Buy")) << "the same character cannot be bought twice";
  EXPECT_TRUE(w.Shown("TakeOff"));
  EXPECT_TRUE(w.Shown("Upgrade"));
  EXPECT_EQ(w.TextOf("Inform").text, "PURCHASED!");
  EXPECT_EQ(w.TextOf("Inform").color, kGreen);
  EXPECT_EQ(w.Plays("buy.wav"), 1);
}

TEST(BuyingInfoPanel, UpgradingNeedsCoinsAtLeastTheCostAndStopsAtTheCap) {
  ShopWorld w;
  auto& info = ShopWorld::InfoOf(w.flame);
  info.hasMaxLevel = true;
  // The character starts at level 1, so a single upgrade reaches this cap.
  info.maxLevel = 2;
  w.ent0.BuyCharacter(w.flame);
  w.Step();
  // Exactly the cost is enough here, unlike buying, where coins equal to the price are refused.
  w.purse.coin = w.flameScaling.GetUpgradeCost();
  ASSERT_EQ(w.purse.coin, 100);
  w.OpenRowFrom(w.ent0, w.flameRow);
  ASSERT_EQ(w.panel.currentShopMode, ShopMode::SelectCurrentCharacter);

  w.panel.UpgradeLevel();
  EXPECT_EQ(w.LevelOf(w.flame), 2);
  EXPECT_EQ(w.purse.coin, 0);
  EXPECT_NEAR(w.flameScaling.GetUpgradeCost(), 110, 1e-4) << "the cost grows with the level";
  EXPECT_EQ(w.TextOf("Level").text, "2");
  EXPECT_FALSE(w.panel.upgradeButton->interactable) << "at the cap";
  EXPECT_TRUE(w.Shown("Maximized"));
  EXPECT_FALSE(w.Shown("Price"));

  w.purse.coin = 10;
  w.panel.upgradeButton->Click();
  EXPECT_EQ(w.LevelOf(w.flame), 2);
  EXPECT_EQ(w.purse.coin, 10);
}

TEST(BuyingInfoPanel, FiguresAreWrittenAsThePlayerReadsThem) {
  struct Case {
    const char* why;
    std::string shown, expected;
  };
  // Damage figures are shown times ten: 12.5 becomes 125, and 150000 becomes 1500000, written
  // "1.500K". The second argument of DamageText counts only when the first is 0, so (150000, 7)
  // ignores the 7 and (0, 4) gives 40. The percentage sets ability damage against damage: 2 / 8 is
  // 25.00%. An empty string means the line is hidden.
  const Case cases[] = {
      {"cooldown 0 means none", BuyingInfoPanel::CooldownText(0), "-"},
      {"cooldown 200 means none too", BuyingInfoPanel::CooldownText(200), "-"},
      {"a cooldown in plain form", BuyingInfoPanel::CooldownText(12.5f), "12.5"},
      {"mana 0 means free", BuyingInfoPanel::ManaText(0), "-"},
      {"mana", BuyingInfoPanel::ManaText(30), "30"},
      {"damage x 10", BuyingInfoPanel::DamageText(12.5, 0), "125"},
      {"damage x 10, unit-formatted", BuyingInfoPanel::DamageText(150000, 7), "1.500K"},
      {"no damage: the ability damage x 10", BuyingInfoPanel::DamageText(0, 4), "40"},
      {"neither: the line hides", BuyingInfoPanel::DamageText(0, 0), ""},
      {"ability damage against damage", BuyingInfoPanel::AbilityDamagePercentText(8, 2), "25.00%"},
      {"no ability damage: hidden", BuyingInfoPanel::AbilityDamagePercentText(8, 0), ""},
      {"no damage to compare with: hidden, not infinite", BuyingInfoPanel::AbilityDamagePercentText(0, 4), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.shown, c.expected) << c.why;
}

TEST(BuyingInfoPanel, ARowPriceIsUnitFormattedOnlyWhenItWasNeverLocked) {
  struct Case {
    int unlockLevel;
    const char* price;
  };
  // Unlock level 1 stands for a row that was never locked, and 1500 gets its thousands dot. Level
  // 3 was locked once and is open now, and the same price is written plainly.
  for (Case c : {Case{1, "1.500"}, Case{3, "1500"}}) {
    SCOPED_TRACE(c.unlockLevel);
    ShopWorld w;
    auto* entry = w.flame.GetComponent<Kestrow::Stats::BaseStats>()->GetShopStats();
    entry->price = 1500;
    entry->unlockStat = Kestrow::Stats::CharacterShopStat::UnlockStat::Tower;
    entry->unlockLevel = c.unlockLevel;
    // A tower at level 3: the lock at 3 is open.
    GameObject& tower = w.scene.CreateObject("Tower");
    tower.SetTag("Tower");
    auto& levels = w.db.CreateAsset<Kestrow::LevelDataSO>("levels/tower");
    levels.SetLevel(3);
    tower.AddComponent<Kestrow::Stats::CurrentLevelControl>().levelData = &levels;
    // Opening the list fills in the row texts, so the price, the lock and the tower's level all
    // have to be in place before this call.
    w.ent0.UseButton();
    EXPECT_EQ(w.flameRow.priceText->text, c.price);
  }
}

TEST(BuyingInfoPanel, ALockedRowShowsItsLockAndCannotBeTouched) {
  ShopWorld w;
  auto* entry = w.wind.GetComponent<Kestrow::Stats::BaseStats>()->GetShopStats();
  entry->unlockStat = Kestrow::Stats::CharacterShopStat::UnlockStat::Tower;
  // No tower is raised to level 3 in this test, so the lock stays closed.
  entry->unlockLevel = 3;
  w.windRow.unlockLevel = &w.scene.CreateObject("Lock Text").AddComponent<engine::Text>();
  w.ent1.UseButton();
  EXPECT_EQ(w.windRow.priceText->text, "?????");
  EXPECT_EQ(w.windRow.unlockLevel->text, "Tower Lvl : 3");
  EXPECT_FALSE(w.windRow.buyButton->interactable);
  // Called directly, past the disabled button: the row itself has to refuse to open the panel.
  w.windRow.OpenInfoPanel();
  EXPECT_FALSE(w.panel.IsOpen());
}

TEST(BuyingInfoPanel, ARowOpensTheModeThatFitsTheSlotAndWhatIsOwned) {
  struct Case {
    const char* why;
    bool owned, inTargetSlot;
    ShopMode mode;
  };
  const Case cases[] = {
      {"not owned: it can be bought", false, false, ShopMode::SelectUnavailableCharacter},
      {"owned, elsewhere or nowhere: upgrade or equip", true, false, ShopMode::SelectPurchasedCharacter},
      {"the target slot's own: upgrade or take off", true, true, ShopMode::SelectCurrentCharacter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ShopWorld w;
    // Ownership and the slot's content are set separately, so that a character can be owned
    // without standing in the target slot.
    ShopWorld::InfoOf(w.wind).ConfigurePurchaseStat(c.owned);
    if (c.inTargetSlot) w.ent1.BuyCharacter(w.wind);
    w.Step();
    w.OpenRowFrom(w.ent1, w.windRow);
    // The row works out the mode and hands it to the panel, so both must agree. The three button
    // checks below then show that exactly one of Buy, Equip and Take off is visible in each mode.
    EXPECT_EQ(w.windRow.shopMode, c.mode);
    EXPECT_EQ(w.panel.currentShopMode, c.mode);
    EXPECT_TRUE(w.panel.IsOpen());
    EXPECT_EQ(w.Shown("Buy"), c.mode == ShopMode::SelectUnavailableCharacter);
    EXPECT_EQ(w.Shown("Equip"), c.mode == ShopMode::SelectPurchasedCharacter);
    EXPECT_EQ(w.Shown("TakeOff"), c.mode == ShopMode::SelectCurrentCharacter);
    EXPECT_FALSE(w.Shown("Special")) << "no character has special stats yet";
  }
}

// The panel keeps working after the clone it showed is gone, and a row touched again after a
// Take off does not come back in the slot's old mode.
TEST(BuyingInfoPanel, TakeOffThenUpgradeAndEquipInLaterFrames) {
  ShopWorld w;
  // The slot's own BuyCharacter takes no coins; paying is the panel's part. From 1000, only the
  // one upgrade for 100 is charged, which leaves the 900 checked at the end.
  w.purse.coin = 1000;
  w.ent0.BuyCharacter(w.flame);
  w.Step();
  w.OpenRowFrom(w.ent0, w.flameRow);
  ASSERT_EQ(w.panel.currentShopMode, ShopMode::SelectCurrentCharacter);

  w.panel.TakeOffCharacter();
  w.Step();
  EXPECT_EQ(w.ent0.GetCurrentUser(), nullptr);
  EXPECT_EQ(w.LiveCount(CharacterClass::FlameEnt), 0);
  EXPECT_EQ(w.panel.currentShopMode, ShopMode::SelectPurchasedCharacter);
  EXPECT_TRUE(w.Shown("Equip"));

  // Nothing of this class stands in the scene now, yet the upgrade must still work and be shown,
  // as the character remains owned.
  w.panel.UpgradeLevel();
  w.Step();
  EXPECT_EQ(w.LevelOf(w.flame), 2) << "the template stands in for the gone clone";
  EXPECT_EQ(w.TextOf("Level").text, "2");

  w.flameRow.OpenInfoPanel();
  EXPECT_EQ(w.panel.currentShopMode, ShopMode::SelectPurchasedCharacter) << "worked out afresh, not remembered";

  w.panel.EquipCharacter();
  w.Step();
  EXPECT_EQ(w.ent0.CurrentUserClass(), CharacterClass::FlameEnt);
  EXPECT_EQ(w.LiveCount(CharacterClass::FlameEnt), 1);
  EXPECT_EQ(w.panel.currentShopMode, ShopMode::SelectCurrentCharacter);
  EXPECT_EQ(w.purse.coin, 900) << "equipping an owned character is free";
}

// Upgrade and Take off in the slot's mode act only while the slot still holds the class.
TEST(BuyingInfoPanel, TakeOffLeavesAloneASlotThatNoLongerHoldsTheClass) {
  ShopWorld w;
  w.purse.coin = 1000;
  ShopWorld::InfoOf(w.wind).ConfigurePurchaseStat(true);
  w.ent0.BuyCharacter(w.flame);
  w.Step();
  w.OpenRowFrom(w.ent0, w.flameRow);
  w.ent0.BuyCharacter(w.wind);  // the slot changed under the open panel
  w.Step();
  // The panel still shows the flame character in the slot's mode. A Take off that emptied the slot
  // without comparing classes would remove the wind character instead.
  w.panel.TakeOffCharacter();
  w.Step();
  EXPECT_EQ(w.ent0.CurrentUserClass(), CharacterClass::WindEnt);
}

TEST(BuyingInfoPanel, AnAbilityOnlyCharacterShowsItsAbilityDamageAfterEveryAction) {
  ShopWorld w;
  w.purse.coin = 1000;
  w.OpenRowFrom(w.ent1, w.windRow);
  // This character has no damage of its own, so the line falls back to its ability damage times
  // ten.
  EXPECT_EQ(w.TextOf("Damage").text, "40");
  EXPECT_FALSE(w.Shown("AbilityDamagePanel")) << "no damage to compare with";
  w.panel.BuyObject();
  // Buying rewrites the panel's texts. The refresh has to use the same fallback as opening did, or
  // the line would change or vanish after the purchase.
  EXPECT_EQ(w.TextOf("Damage").text, "40") << "the refresh writes the same line";
}

TEST(BuyingInfoPanel, MessagesInTurkish) {
  ShopWorld w;
  // Set before the panel opens and before any message is written.
  w.language.language = Kestrow::UI::Languages::Turkish;
  w.purse.coin = 0;
  w.OpenRowFrom(w.ent1, w.windRow);
  w.panel.BuyObject();
  EXPECT_EQ(w.TextOf("Inform").text, "YETERLİ ALTIN YOK");
  w.purse.coin = 500;
  // No frame passes after the refusal, so its message is still up. With enough coins the purchase
  // goes through all the same and replaces the text.
  w.panel.BuyObject();
  EXPECT_EQ(w.TextOf("Inform").text, "ALINDI!");
}

// Two effects in the stat table but one explanation line in the catalogue: the second line
// hides instead of reading past the lines.
TEST(BuyingInfoPanel, AnEffectWithoutItsExplanationLineIsHidden) {
  ShopWorld w;
  // The effects are added to the stat table the world already uses, before the row is opened, so
  // the panel reads both of them.
  for (auto& row : w.table.characterClasses)
    if (row.characterClass == CharacterClass::FlameEnt) {
      row.stats.push_back({Kestrow::Stats::Stat::AbilityEffectPercentage, {30}});
      row.stats.push_back({Kestrow::Stats::Stat::SecondEffectPercentage, {10}});
    }
  auto* entry = w.flame.GetComponent<Kestrow::Stats::BaseStats>()->GetShopStats();
  // A single line for two effects: the first effect finds its explanation, the second has none at
  // its position.
  entry->abilityExplanation = {{"Slows", "Yavaşlatır", true, false}};
  w.OpenRowFrom(w.ent1, w.flameRow);
  EXPECT_TRUE(w.Shown("Effect1Panel"));
  EXPECT_EQ(w.TextOf("Effect1Type").text, "Slows :");
  EXPECT_EQ(w.TextOf("Effect1").text, "-30.0%") << "bad for the enemies: a minus, in yellow";
  EXPECT_EQ(w.TextOf("Effect1").color, (engine::Color{1, 0.92156863f, 0.015686275f, 1}));
  EXPECT_FALSE(w.Shown("Effect2Panel"));
}

// A slot whose character has no row in its list opens the list only, and says so.
TEST(BuyingInfoPanel, ASlotCharacterWithoutARowOpensOnlyTheList) {
  ShopWorld w;
  w.ent0.BuyCharacter(w.ice);  // a fixture: no row among the ents
  w.Step();
  // Capturing starts after the slot is filled, so the message has to come from using the button.
  engine::LogCapture log;
  w.ent0.UseButton();
  EXPECT_TRUE(w.listObject.activeSelf());
  EXPECT_FALSE(w.panel.IsOpen());
  EXPECT_TRUE(log.Contains("no shop row"));
}
