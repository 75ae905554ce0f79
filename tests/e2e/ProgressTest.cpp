// Progress on the real content: the language, stored levels, purchase flags and experience are
// kept across a restart, enemies grow by the strength table, and deleting the save starts a
// new game with only the three starters owned.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Core/LanguageSettings.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Stats/CurrentLevelControl.h"
#include "game/Stats/Experience.h"
#include "game/Stats/InfinitiveStats.h"
#include "game/Stats/InfoStats.h"
#include "game/Stats/PurchasableObject.h"
#include "support/MainScene.h"

namespace {

using Kestrow::UI::Languages;

// Plays one run that changes the progress and a second that has to find it again through the data
// folder owned by the fixture. AppRun wraps a loaded scene and its database: some helpers read
// objects living in the scene, others read the templates in the database, where purchase flags and
// stored levels are looked up. The first run makes its changes before its won battle, so the save
// written by that win holds them, and it is gone before the second run loads.
struct AppRun : testsupport::MainSceneRun {
  ::testing::AssertionResult Start() { return Load(99); }

  Kestrow::UI::Languages Language() {
    return scene.FindWithTag("GameController")->GetComponent<Kestrow::Core::LanguageSettings>()->language;
  }
  int Level(const char* tag) { return scene.FindWithTag(tag)->GetComponent<Kestrow::Stats::CurrentLevelControl>()->GetLevel(); }
  bool Owned(const char* templateId) {
    return db.FindTemplate(templateId)->GetComponent<Kestrow::Stats::PurchasableObject>()->IsPurchased();
  }
  // Reads the template in the database, not a character on the field, so it also works for one
  // that stands in no slot. Level() above reads the tagged object in the scene instead.
  int StoredLevel(const char* templateId) {
    return db.FindTemplate(templateId)->GetComponent<Kestrow::Stats::CurrentLevelControl>()->GetLevel();
  }
  const std::string& WaveLabel() { return scene.Find("Battle Canvas/Wave/Wave Label")->GetComponent<engine::Text>()->text; }
  double GoblinPower() { return db.Get<Kestrow::Stats::InfinitiveStats>("stats/scaling/goblin")->GetDamageRate(); }

  bool WinABattle() { return testsupport::WinABattle(scene, Controller(), 180); }
  // The assertion leaves only this helper when the path is not found; the calling test goes on.
  // The short wait runs about six frames, so a panel opened by this click can be found by the next
  // one.
  void Click(const char* path) {
    engine::GameObject* o = scene.Find(path);
    ASSERT_NE(o, nullptr) << path;
    o->GetComponent<engine::Button>()->Click();
    StepSeconds(0.1);
  }
};

class ProgressTest : public ::testing::Test {
 protected:
  testsupport::TempDataFolder data{"kestrow-e2e-progress"};
};

TEST_F(ProgressTest, LanguageLevelsAndFlagsSurviveARestartAndADeleteStartsAfresh) {
  // Declared outside the block because the second run compares its own rate with this value after
  // the first run is destroyed.
  double grownPower = 0;
  {
    AppRun first;
    ASSERT_TRUE(first.Start());
    first.StepSeconds(1);
    EXPECT_EQ(first.Level("Tower"), 1);
    EXPECT_TRUE(first.Owned("ents/flame-ent") && first.Owned("ents/knight-ent") && first.Owned("ents/bomber-ent"));
    EXPECT_FALSE(first.Owned("ents/poison-ent"));
    EXPECT_EQ(first.WaveLabel(), "WAVE");

    // Turkish, chosen in the settings window.
    for (const char* button : {"Battle Canvas/Settings Button", "Panels/Option Panel/Language Tab",
                               "Panels/Option Panel/Language Panel/Language Row/Next Button",
                               "Panels/Option Panel/Apply Button", "Panels/Option Panel/Close Button"})
      first.Click(button);
    ASSERT_EQ(first.Language(), Languages::Turkish);
    EXPECT_EQ(first.WaveLabel(), "DALGA");

    auto* tower = first.scene.FindWithTag("Tower")->GetComponent<Kestrow::Stats::CurrentLevelControl>();
    // Two upgrades take the tower from level 1 to 3, the level expected after the restart.
    tower->UpgradeCharacter();
    tower->UpgradeCharacter();
    first.db.FindTemplate("ents/poison-ent")->GetComponent<Kestrow::Stats::PurchasableObject>()->PurchaseObject();
    // Upgraded but not bought: the second run must find level 2 and still no ownership, which
    // shows that the two are restored independently.
    first.db.FindTemplate("ents/stone-ent")->GetComponent<Kestrow::Stats::CurrentLevelControl>()->UpgradeCharacter();
    first.scene.FindWithTag("Player")->GetComponent<Kestrow::Stats::Experience>()->GainExperience(50);

    // Wave 12 follows this battle, and from wave 10 on the table grows enemies by 4 %.
    first.Controller().currentEnemySpawnerIndex = 10;
    double power = first.GoblinPower();
    ASSERT_TRUE(first.WinABattle());
    ASSERT_EQ(first.Controller().GetCurrentWawe(), 12);
    grownPower = first.GoblinPower();
    // The factor is worked out in float and only then widened. A plain double 1.04 differs from it
    // at about the eighth digit, which is too far off for EXPECT_DOUBLE_EQ.
    EXPECT_DOUBLE_EQ(grownPower, power * double(1.0f + 4.0f / 100.0f));
    EXPECT_DOUBLE_EQ(first.Controller().GetEnemyPowerRate(), grownPower);
  }

  AppRun second;
  ASSERT_TRUE(second.Start());
  second.StepSeconds(1);
  EXPECT_EQ(second.Language(), Languages::Turkish);
  EXPECT_EQ(second.WaveLabel(), "DALGA") << "the canvas translated before the save was read";
  EXPECT_EQ(second.Level("Tower"), 3);
  EXPECT_EQ(second.StoredLevel("ents/stone-ent"), 2);
  EXPECT_TRUE(second.Owned("ents/poison-ent"));
  EXPECT_FALSE(second.Owned("ents/stone-ent"));
  EXPECT_FLOAT_EQ(second.scene.FindWithTag("Player")->GetComponent<Kestrow::Stats::Experience>()->GetPoints(), 50);
  EXPECT_DOUBLE_EQ(second.Controller().GetEnemyPowerRate(), grownPower);

  second.Click("Battle Canvas/Save Button");
  second.Click("Panels/Save Load Panel/Delete Button");
  second.Click("Panels/Save Load Panel/Delete Game Panel/First Panel/Yes Button");
  second.Click("Panels/Save Load Panel/Delete Game Panel/Second Panel/Yes Button");
  // Waits past the delayed reload of the scene. The checks below look everything up again by tag
  // or template, so no pointer from the old scene is used.
  second.StepSeconds(2.5);
  EXPECT_EQ(second.Level("Tower"), 1);
  EXPECT_EQ(second.Level("Player"), 1);
  EXPECT_EQ(second.StoredLevel("ents/stone-ent"), 1);
  EXPECT_TRUE(second.Owned("ents/flame-ent") && second.Owned("ents/knight-ent") && second.Owned("ents/bomber-ent"))
      << "the starters stay owned";
  EXPECT_FALSE(second.Owned("ents/poison-ent"));
}

}  // namespace
