/*
 * Plays the pause panel against a running battle and checks what opening it and the ways of
 * leaving it do to game time, music volume, the speed label and the battle itself. The tests build
 * a fresh PanelsWorld, and all but one start from BattleAtTwoTimes, so that a speed put back to 2
 * can be told from the plain 1. Button clicks drive the panel, with frames stepped in between
 * where an effect needs time to play out.
 */
#include <gtest/gtest.h>

#include "game/ui/PanelsWorld.h"

using hud_test::PanelsWorld;

namespace {

// A battle running at 2x with its music at full volume.
void BattleAtTwoTimes(PanelsWorld& w) {
  w.Begin();
  w.controller.StartGame();
  w.StepSeconds(1);  // the music has faded in
  // From 1 the first click gives 1.5 and the second gives 2.
  w.speedButton.Click();
  w.speedButton.Click();
  // A failed ASSERT returns from this helper only; the calling test still goes on.
  ASSERT_EQ(w.scene.time().timeScale, 2);
}

}  // namespace

TEST(PauseGamePanel, PausingStopsTimeAndHalvesTheMusicContinuingGoesOnAtTheChosenSpeed) {
  for (bool viaClose : {false, true}) {
    SCOPED_TRACE(viaClose ? "close button" : "continue button");
    PanelsWorld w;
    BattleAtTwoTimes(w);
    // Read before the pause, so the halved and the restored volume are held against the same
    // figure.
    const float volume = w.warMusic.volume();
    w.pauseButton.Click();
    w.Step();
    EXPECT_TRUE(w.PauseShown());
    EXPECT_EQ(w.scene.time().timeScale, 0);
    EXPECT_FLOAT_EQ(w.warMusic.volume(), volume / 2);
    const double before = w.scene.time().time;
    w.StepSeconds(5);
    EXPECT_EQ(w.scene.time().time, before) << "game time stands";

    (viaClose ? w.pauseCloseButton : w.continueButton).Click();
    EXPECT_FALSE(w.PauseShown());
    EXPECT_EQ(w.scene.time().timeScale, 2);
    EXPECT_FLOAT_EQ(w.warMusic.volume(), volume);
    EXPECT_EQ(w.speedText.text, "2x");
    // Both ways out play the confirm sound once, the close button included.
    EXPECT_EQ(w.mixer.PlayCount("confirm.wav"), 1);
    EXPECT_TRUE(w.controller.isGameMode);
  }
}

TEST(PauseGamePanel, BackToMenuAbandonsTheBattleAtOneTimes) {
  PanelsWorld w;
  BattleAtTwoTimes(w);
  int completed = 0, won = 0;
  w.controller.waweCompleted.Subscribe([&] { ++completed; });
  w.controller.waveCompletedSuccessfully.Subscribe([&] { ++won; });
  w.pauseButton.Click();
  w.Step();
  w.backButton.Click();
  EXPECT_FALSE(w.PauseShown());
  EXPECT_FALSE(w.controller.isGameMode);
  EXPECT_EQ(w.scene.time().timeScale, 1);
  w.StepSeconds(3);
  EXPECT_TRUE(w.controller.isInMenu);
  EXPECT_EQ(w.scene.time().timeScale, 1);
  EXPECT_EQ(w.speedText.text, "1x");
  // Abandoning ends the wave without winning it: waweCompleted fires once, while the wave index,
  // the save count and the defeat screen stay untouched.
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(won, 0);
  EXPECT_EQ(w.controller.currentEnemySpawnerIndex, 0);
  EXPECT_EQ(w.saving.saveCount, 0);
  EXPECT_EQ(w.scene.Find("defeat"), nullptr);
  EXPECT_EQ(w.mixer.PlayCount("defeat.wav"), 0);
}

TEST(PauseGamePanel, TheSpeedButtonDoesNothingWhilePaused) {
  PanelsWorld w;
  BattleAtTwoTimes(w);
  w.pauseButton.Click();
  w.Step();
  // The cycle has four speeds, so three clicks that got through could not land on 2 again.
  for (int i = 0; i < 3; ++i) w.speedButton.Click();  // as a key or a stray call would
  EXPECT_EQ(w.scene.time().timeScale, 0);
  EXPECT_EQ(w.speedText.text, "2x");
  w.continueButton.Click();
  EXPECT_EQ(w.scene.time().timeScale, 2);
}

// The focus layer that takes every touch comes with the first opening and stays with the panel.
TEST(PauseGamePanel, TheFocusLayerComesWithTheFirstOpening) {
  PanelsWorld w;
  w.Begin();
  w.controller.StartGame();
  EXPECT_FALSE(w.focusPanel.activeSelf());
  w.pauseButton.Click();
  // The layer hangs under the pause panel, so this needs both of them switched on.
  EXPECT_TRUE(w.focusPanel.activeInHierarchy());
  w.Step();
  w.continueButton.Click();
  w.pauseButton.Click();
  EXPECT_TRUE(w.focusPanel.activeInHierarchy());
}

// However the panel goes, time runs afterwards, and never at a battle's speed in the menu.
TEST(PauseGamePanel, LeavingThePauseAlwaysLeavesTimeRunning) {
  struct Case {
    const char* how;
    float expected;
  };
  // Going back to the scale found on opening fits only the first case, where 2 stays 2. In the
  // second that 2 belongs to a battle that is over, and in the third the scale found is 0, which
  // would leave the game standing still, so both expect 1.
  for (Case c : {Case{"deactivated by another component", 2}, Case{"continue after the battle ended under it", 1},
                 Case{"continue over a pause someone else held at 0", 1}}) {
    SCOPED_TRACE(c.how);
    PanelsWorld w;
    BattleAtTwoTimes(w);
    const std::string how = c.how;
    if (how.starts_with("continue over")) w.scene.time().timeScale = 0;
    w.pauseButton.Click();
    w.Step();
    if (how.starts_with("deactivated")) {
      w.pauseObject.SetActive(false);
    } else {
      if (how.starts_with("continue after")) {
        w.towerHealth.TakeDamage(nullptr, 1e9);  // the tower falls: the return sequence runs at 1x
        w.StepSeconds(3);
        ASSERT_TRUE(w.controller.isInMenu);
        ASSERT_EQ(w.speedText.text, "1x");
      }
      w.continueButton.Click();
    }
    EXPECT_EQ(w.scene.time().timeScale, c.expected);
  }
}
