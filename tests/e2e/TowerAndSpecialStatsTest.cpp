// The tower and the special stats on the real content, through the panels' buttons: tower
// levels bought until a slot opens and the picture changes, a special-stat level bought from
// the buying panel; both kept across a restart; a deleted save starts them afresh.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Shop/DiamondCostSO.h"
#include "game/Shop/Purse.h"
#include "game/Stats/CurrentLevelControl.h"
#include "game/Stats/Health.h"
#include "game/Stats/SpecialStats.h"
#include "game/Stats/SpecialStatsData.h"
#include "game/Stats/SpecialValuesSO.h"
#include "support/MainScene.h"

namespace {

constexpr const char* kUpgradeButton = "Battle Canvas/Upgrade Panel/Upgrade Button";

// One launch of the game, driven through button paths. The tower, its picture and the slots are
// looked up on each call, because purchases, a load and a delete change them.
struct AppRun : testsupport::MainSceneRun {
  ::testing::AssertionResult Start() { return Load(5); }

  engine::GameObject& Tower() { return *scene.FindWithTag("Tower"); }
  int TowerLevel() { return Tower().GetComponent<Kestrow::Stats::CurrentLevelControl>()->GetLevel(); }
  const std::string& TowerPicture() { return Tower().GetComponent<engine::SpriteRenderer>()->sprite; }
  // A slot counts as open when the scene finds it by its path, so the same check serves before and
  // after the tower's growth.
  bool SlotOpen(int i) { return scene.Find("Slot Canvas/Slot " + std::to_string(i)) != nullptr; }
  // Follows slot 0 to its button, the character standing there and that character's special stats.
  // A gap anywhere on the way gives null, which the tests assert against before reading a level.
  Kestrow::Stats::SpecialStats* SlotZeroStats() {
    engine::GameObject* slot = scene.Find("Slot Canvas/Slot 0/Button");
    auto* button = slot ? slot->GetComponent<Kestrow::Core::CharacterButtonControl>() : nullptr;
    engine::GameObject* user = button ? button->GetCurrentUser() : nullptr;
    return user ? user->GetComponent<Kestrow::Stats::SpecialStats>() : nullptr;
  }
  ::testing::AssertionResult Click(const std::string& path) {
    // A path that is not found comes back as a failure naming it, so ASSERT_TRUE stops the test at
    // the missing button. The short step after a click lets a panel it opens appear before the
    // next path is looked up.
    engine::GameObject* o = scene.Find(path);
    if (!o) return ::testing::AssertionFailure() << path << " is not on screen";
    o->GetComponent<engine::Button>()->Click();
    StepSeconds(0.1);
    return ::testing::AssertionSuccess();
  }
};

class TowerAndSpecialStatsTest : public ::testing::Test {
 protected:
  // A member of the fixture, so it outlives both launches in the test body and the second one
  // finds the first one's save.
  testsupport::TempDataFolder data{"kestrow-e2e-tower"};
};

TEST_F(TowerAndSpecialStatsTest, BoughtTowerLevelsAndSpecialStatsSurviveARestartAndADeleteStartsAfresh) {
  // Declared outside the block to carry the level reached into the second launch.
  int boughtLevel = 0;
  {
    AppRun first;
    ASSERT_TRUE(first.Start());
    first.StepSeconds(1);
    first.Purse().GainMoney(1e6);
    first.Purse().GainDiamond(50);
    EXPECT_FALSE(first.SlotOpen(3));
    // A copy on purpose: TowerPicture returns a reference to the live sprite name, and a reference
    // would change along with it, leaving the loop comparing the name with itself.
    const std::string firstPicture = first.TowerPicture();
    // Buys until the picture changes, however many levels that takes. The cap at level 30 ends the
    // loop if it never does, and the expectation on the picture then fails.
    while (first.TowerPicture() == firstPicture && first.TowerLevel() < 30) {
      ASSERT_TRUE(first.Click(kUpgradeButton));
      first.StepSeconds(1);  // the hammering
    }
    boughtLevel = first.TowerLevel();
    EXPECT_NE(first.TowerPicture(), firstPicture) << "a new picture by level " << boughtLevel;
    EXPECT_TRUE(first.SlotOpen(3)) << "a slot opened on the way";
    auto* health = first.Tower().GetComponent<Kestrow::Stats::Health>();
    auto* bar = first.scene.Find("Battle Canvas/Tower Health/Health Bar")->GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(bar->maxValue(), float(health->GetInitialHealth())) << "the bar shows the grown health";

    Kestrow::Stats::SpecialStats* special = first.SlotZeroStats();
    ASSERT_NE(special, nullptr);
    // Taken after the tower levels are bought, so the difference below is the price of the special
    // stat alone.
    const int diamonds = first.Purse().GetDiamond();
    ASSERT_TRUE(first.Click("Slot Canvas/Slot 0/Button"));
    ASSERT_TRUE(first.Click("Shop Canvas/BuyingInfoPanel/Frame/Special Stats Button"));
    ASSERT_TRUE(first.Click("Panels/Special Stats Panel/Cri C Part/Upgrade Button"));
    EXPECT_EQ(special->specialStatsData->cri_Chance_Level, 2);
    // Index 0 of the cost list is the price of the step from level 1 to level 2.
    EXPECT_EQ(first.Purse().GetDiamond(), diamonds - special->diamondCostData->criticalChanceCost[0]);
    ASSERT_TRUE(first.Click("Panels/Special Stats Panel/Close Button"));
    ASSERT_TRUE(first.Click("Shop Canvas/BuyingInfoPanel/Frame/Quit Button"));

    // This button opens the save panel, and the one inside it does the saving. Without both clicks
    // the second launch would have no purchases to find.
    ASSERT_TRUE(first.Click("Battle Canvas/Save Button"));
    ASSERT_TRUE(first.Click("Panels/Save Load Panel/Save Button"));
  }

  AppRun second;
  ASSERT_TRUE(second.Start());
  // Far shorter than the second allowed for hammering after each purchase, so the picture checked
  // below has to come from the save.
  second.StepSeconds(0.1);
  EXPECT_EQ(second.TowerLevel(), boughtLevel);
  EXPECT_EQ(second.TowerPicture(), "tower/tower_2.svg") << "the saved picture at once, without hammering";
  EXPECT_TRUE(second.SlotOpen(3));
  ASSERT_NE(second.SlotZeroStats(), nullptr);
  EXPECT_EQ(second.SlotZeroStats()->specialStatsData->cri_Chance_Level, 2);

  // The pointer is kept past the delete to read the same table at the end, while the character's
  // stats are looked up again.
  Kestrow::Stats::SpecialValuesSO* values = second.SlotZeroStats()->specialStatsValues;
  // Gives the delete something to clear besides levels: the modifier goes up by 5 here and must be
  // back at 0 in the last check.
  values->AddModifier(5, Kestrow::Ability::Modifiers::Cri_C);  // a supporter on the field
  ASSERT_TRUE(second.Click("Battle Canvas/Save Button"));
  ASSERT_TRUE(second.Click("Panels/Save Load Panel/Delete Button"));
  // Deleting asks twice, and the second panel's button can be found only after the first yes.
  ASSERT_TRUE(second.Click("Panels/Save Load Panel/Delete Game Panel/First Panel/Yes Button"));
  ASSERT_TRUE(second.Click("Panels/Save Load Panel/Delete Game Panel/Second Panel/Yes Button"));
  // Gives the game time to start over before the first level, the first picture and the closed
  // slot are expected.
  second.StepSeconds(3);
  EXPECT_EQ(second.TowerLevel(), 1);
  EXPECT_EQ(second.TowerPicture(), "tower/tower.svg");
  EXPECT_FALSE(second.SlotOpen(3));
  ASSERT_NE(second.SlotZeroStats(), nullptr);
  EXPECT_EQ(second.SlotZeroStats()->specialStatsData->cri_Chance_Level, 1);
  EXPECT_FLOAT_EQ(values->cri_C_Modifier, 0);
}

}  // namespace
