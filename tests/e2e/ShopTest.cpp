// The slots and the shop on the real content: a fresh game has the starters in the first three
// slots; after won waves the player buys, upgrades, moves and takes off characters through the
// shop; a restart brings back the same slots, purchases and levels, and deleting the save goes
// back to the starters.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Saving/SavingWrapper.h"
#include "game/Shop/Purse.h"
#include "game/Shop/ShopObject.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/CurrentLevelControl.h"
#include "game/Stats/PurchasableObject.h"
#include "game/UI/BuyingInfoPanel.h"
#include "game/UI/ShopPanel.h"
#include "support/MainScene.h"

namespace {

using Kestrow::Core::CharacterButtonControl;
using Kestrow::Stats::CharacterClass;
using Class = std::optional<CharacterClass>;

struct AppRun : testsupport::MainSceneRun {
  ::testing::AssertionResult Start() {
    auto loaded = Load(17);
    StepSeconds(1);
    return loaded;
  }
  Kestrow::UI::BuyingInfoPanel& Panel() {
    return *scene.FindWithTag("BuyingInfoPanel")->GetComponent<Kestrow::UI::BuyingInfoPanel>();
  }
  CharacterButtonControl& Slot(int i) {
    engine::GameObject* o = scene.Find("Slot Canvas/Slot " + std::to_string(i) + "/Button");
    EXPECT_NE(o, nullptr) << "slot " << i << " is open";
    return *o->GetComponent<CharacterButtonControl>();
  }
  Class Holds(int i) { return Slot(i).CurrentUserClass(); }
  bool Owned(const char* templateId) {
    return db.FindTemplate(templateId)->GetComponent<Kestrow::Stats::PurchasableObject>()->IsPurchased();
  }
  int StoredLevel(const char* templateId) {
    return db.FindTemplate(templateId)->GetComponent<Kestrow::Stats::CurrentLevelControl>()->GetLevel();
  }
  // The row wherever it is in the list, on the page showing or not.
  Kestrow::Shop::ShopObject& Row(const char* list, const char* row) {
    Kestrow::Shop::ShopObject* found = nullptr;
    for (auto* r : scene.FindObjectsOfType<Kestrow::Shop::ShopObject>(true))
      if (r->gameObject().name() == row && r->gameObject().parent()->parent()->name() == list) found = r;
    EXPECT_NE(found, nullptr) << row << " shows in " << list;
    return *found;
  }
  // The open list turned, page by page, to the one that shows the row.
  void TurnTo(const char* list, const char* row) {
    ASSERT_NE(testsupport::TurnShopListTo(scene, list, row), nullptr) << row << " is on no page of " << list;
  }
  // A touch on a slot, then on a row of the list it opened, then on a button of the panel.
  void Touch(int slot, const char* list, const char* row, engine::Handle<engine::Button> Kestrow::UI::BuyingInfoPanel::*button) {
    Slot(slot).UseButton();
    StepSeconds(0.1);
    if (row) {
      TurnTo(list, row);
      Row(list, row).buyButton->Click();
    }
    StepSeconds(0.1);
    ASSERT_TRUE(Panel().IsOpen());
    (Panel().*button)->Click();
    StepSeconds(0.1);
    Panel().quitButton->Click();
    StepSeconds(0.1);
  }
  void ExpectStarters() {
    EXPECT_EQ(Holds(0), CharacterClass::FlameEnt);
    EXPECT_EQ(Holds(1), CharacterClass::KnightEnt);
    EXPECT_EQ(Holds(2), CharacterClass::BomberEnt);
    EXPECT_EQ(scene.Find("Slot Canvas/Slot 3"), nullptr) << "the fixture slot opens with the tower's level 3";
  }
};

class ShopTest : public ::testing::Test {
 protected:
  testsupport::TempDataFolder data{"kestrow-e2e-shop"};
};

using Panel = Kestrow::UI::BuyingInfoPanel;

TEST_F(ShopTest, BuyUpgradeMoveAndTakeOffSurviveARestartAndADeleteBringsBackTheStarters) {
  {
    AppRun first;
    ASSERT_TRUE(first.Start());
    first.ExpectStarters();
    // A battle starts with the shop closed.
    first.Slot(0).UseButton();
    first.StepSeconds(0.1);
    ASSERT_TRUE(first.Panel().IsOpen());
    ASSERT_TRUE(testsupport::WinABattle(first.scene, first.Controller(), 180));
    EXPECT_FALSE(first.Panel().IsOpen());
    EXPECT_EQ(first.scene.Find("Shop Canvas/Shop Panel/EntShop Panel"), nullptr);
    // Straight on to wave 8, where the poison ent and the quake totem are on sale, with the
    // coins of the waves in between.
    first.Controller().currentEnemySpawnerIndex = 6;
    ASSERT_TRUE(testsupport::WinABattle(first.scene, first.Controller(), 180));
    ASSERT_EQ(first.Controller().GetCurrentWawe(), 8);
    first.Purse().GainMoney(5000);
    const double coins = first.Purse().GetMoney();

    first.Touch(1, "EntShop Panel", "KnightEnt", &Panel::takeOffButton);
    EXPECT_EQ(first.Holds(1), std::nullopt) << "taken off";
    first.Touch(1, "EntShop Panel", "BomberEnt", &Panel::equipButton);
    EXPECT_EQ(first.Holds(1), CharacterClass::BomberEnt) << "moved here";
    EXPECT_EQ(first.Holds(2), std::nullopt) << "from here";
    first.Touch(0, "EntShop Panel", "PoisonEnt", &Panel::buyButton);
    EXPECT_EQ(first.Holds(0), CharacterClass::PoisonEnt) << "bought into an occupied slot";
    // Two tower levels open the fixture slot.
    for (int level = 0; level < 2; ++level) {
      first.scene.Find("Battle Canvas/Upgrade Panel/Upgrade Button")->GetComponent<engine::Button>()->Click();
      first.StepSeconds(0.5);
    }
    ASSERT_NE(first.scene.Find("Slot Canvas/Slot 3"), nullptr);
    EXPECT_EQ(first.Holds(3), std::nullopt) << "the fixture slot opens empty";
    first.Touch(3, "FixtureShop Panel", "QuakeTotem", &Panel::buyButton);
    EXPECT_EQ(first.Holds(3), CharacterClass::EarthQuakeFixture) << "bought into the empty fixture slot";
    first.Touch(0, nullptr, nullptr, &Panel::upgradeButton);
    EXPECT_EQ(first.StoredLevel("ents/poison-ent"), 2);
    EXPECT_LT(first.Purse().GetMoney(), coins - 750 - 900) << "both prices and the upgrade were paid";
    EXPECT_TRUE(first.Owned("ents/flame-ent")) << "the replaced starter stays owned";
    ASSERT_TRUE(first.scene.FindObjectOfType<Kestrow::Saving::SavingWrapper>()->Save());
  }

  {
    AppRun second;
    ASSERT_TRUE(second.Start());
    EXPECT_EQ(second.Holds(0), CharacterClass::PoisonEnt);
    EXPECT_EQ(second.Holds(1), CharacterClass::BomberEnt);
    EXPECT_EQ(second.Holds(2), std::nullopt);
    EXPECT_EQ(second.Holds(3), CharacterClass::EarthQuakeFixture);
    EXPECT_TRUE(second.Owned("ents/poison-ent"));
    EXPECT_TRUE(second.Owned("fixtures/quake-totem"));
    EXPECT_EQ(second.StoredLevel("ents/poison-ent"), 2);
    second.Slot(0).UseButton();
    second.StepSeconds(0.1);
    EXPECT_TRUE(second.Row("EntShop Panel", "PoisonEnt").characterBought) << "the row shows it owned";
    EXPECT_FALSE(second.Row("EntShop Panel", "StoneEnt").characterBought);

    second.scene.FindObjectOfType<Kestrow::Saving::SavingWrapper>()->DeleteAndLoadScene(nullptr);
    second.StepSeconds(3);
    second.ExpectStarters();
    EXPECT_FALSE(second.Owned("ents/poison-ent"));
    EXPECT_EQ(second.StoredLevel("ents/poison-ent"), 1);
  }
}

}  // namespace
