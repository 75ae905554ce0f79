/*
 * Checks the HUD from the outside: coin figures, purse and tower readouts, the speed cycle, the
 * wind-up of the start button, the offer of the pass panel, the panel buttons and the opening
 * fade. Apart from the table of coin figures, the tests build a HudWorld, start it with Begin(),
 * change the game's state or click a button, step some frames and read the texts and objects the
 * HUD keeps up to date.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Random.h"
#include "game/UI/PauseGamePanel.h"
#include "game/UI/UIControl.h"
#include "game/ui/HudWorld.h"

using hud_test::HudWorld;
using Kestrow::UI::UIControl;

namespace {

struct CoinCase {
  double coins;
  const char* shown;
};

// Joins figure and unit as the player reads them; the whole amount that FormatCoins also hands
// back is not used here.
std::string Shown(double coins) {
  int64_t amount = 0;
  std::string figure, unit;
  UIControl::FormatCoins(coins, amount, figure, unit);
  return figure + unit;
}

}  // namespace

TEST(UIControl, CoinFigureTruncatesAndUsesCommasBelowAMillion) {
  const double kHuge = std::numeric_limits<double>::max();
  // Figures are cut, never rounded up. Below a million the whole number is shown; from there to a
  // billion the thousands carry a K, so 1234567 gives 1,234K. From a billion on there are three
  // decimals, 1234567890 giving 1.234M. From 1e15 upwards the figure stays at 999.999T.
  const CoinCase cases[] = {
      {0, "0"},
      {950, "950"},
      {950.99, "950"},  // never more than the player has
      {12345, "12,345"},
      {999999, "999,999"},
      {999999.4, "999,999"},
      {1000000, "1,000K"},
      {1234567, "1,234K"},
      {999999999, "999,999K"},
      {1234567890, "1.234M"},
      {999999999999.0, "999.999M"},
      {1234567890123.0, "1.234B"},
      {999999999999999.0, "999.999B"},
      {1e15, "999.999T"},
      // Beyond what a 64-bit count holds: the top figure, not an overflow.
      {9.3e18, "999.999T"},
      {1e300, "999.999T"},
      {kHuge, "999.999T"},
      {std::numeric_limits<double>::infinity(), "999.999T"},
  };
  for (const CoinCase& c : cases) EXPECT_EQ(Shown(c.coins), c.shown) << c.coins;
}

TEST(UIControl, TheHudShowsThePurseAsItChanges) {
  HudWorld w;
  w.purse.coin = 12345;
  w.purse.diamond = 3;
  w.Begin();
  w.Step();
  EXPECT_EQ(w.coinText.text, "12,345");
  EXPECT_EQ(w.diamondText.text, "3");

  // Brings the purse to exactly 1000000, the first amount shown in the short form.
  w.purse.GainMoney(1000000 - 12345);
  w.purse.GainDiamond(4);
  w.Step();
  EXPECT_EQ(w.coinText.text, "1,000K");
  EXPECT_EQ(w.diamondText.text, "7");
}

// Restoring does not raise moneyChanged; a save loaded while the HUD runs must still show.
TEST(UIControl, RestoredAmountsShowAtOnce) {
  HudWorld w;
  w.Begin();
  w.Step();
  ASSERT_EQ(w.coinText.text, "0");

  w.purse.RestoreFromJToken(engine::Json{{"diamond", 12}, {"coin", 2500.0}});
  w.Step();
  EXPECT_EQ(w.coinText.text, "2,500");
  EXPECT_EQ(w.diamondText.text, "12");
}

TEST(UIControl, TowerHealthWaveNumberAndBar) {
  HudWorld w;
  w.Begin();
  w.Step();
  EXPECT_EQ(w.towerHealthText.text, "500");
  EXPECT_EQ(w.healthBar.maxValue(), 500);
  EXPECT_EQ(w.waveText.text, " 1") << "a space, then the wave number";

  // 500 less 376.6 leaves 123.4: the text cuts it to 123 while the bar keeps the fraction.
  w.towerHealth.TakeDamage(nullptr, 376.6);
  // The index counts from 0, so 9 is shown as wave 10.
  w.controller.currentEnemySpawnerIndex = 9;
  w.Step();
  EXPECT_EQ(w.towerHealthText.text, "123");
  EXPECT_NEAR(w.healthBar.value(), 123.4f, 0.01f);
  EXPECT_EQ(w.waveText.text, " 10");
}

TEST(UIControl, SpeedButtonCycles) {
  struct Case {
    float from;
    float to;
    const char* label;
  };
  // 3 goes round to 1, and so does 0.5, a speed outside the cycle.
  for (Case c : {Case{1, 1.5f, "1.5x"}, Case{1.5f, 2, "2x"}, Case{2, 3, "3x"}, Case{3, 1, "1x"}, Case{0.5f, 1, "1x"}}) {
    HudWorld w;
    w.Begin();
    w.scene.time().timeScale = c.from;
    w.speedButton.Click();
    EXPECT_EQ(w.scene.time().timeScale, c.to) << "from " << c.from;
    EXPECT_EQ(w.speedText.text, c.label) << "from " << c.from;
    EXPECT_EQ(w.ui.lastTimeScale, c.to);
  }
}

TEST(UIControl, TheEndOfABattleShowsOneTimesSpeedAgain) {
  HudWorld w;
  w.Begin();
  w.controller.StartGame();
  w.speedButton.Click();
  w.speedButton.Click();
  ASSERT_EQ(w.speedText.text, "2x");

  w.controller.LoadMenu(false, true);
  // Gives the return to the menu time to finish; scale, label and lastTimeScale must then agree on
  // 1.
  w.StepSeconds(3);
  EXPECT_EQ(w.scene.time().timeScale, 1);
  EXPECT_EQ(w.speedText.text, "1x");
  EXPECT_EQ(w.ui.lastTimeScale, 1);
}

TEST(UIControl, StartButtonWindsUpOnceBeforeTheBattle) {
  HudWorld w;
  w.saveLoadPanel.SetActive(true);
  w.Begin();
  int started = 0;
  w.controller.waweStarted.Subscribe([&] { ++started; });

  w.startButton.Click();
  w.startButton.Click();  // pressed twice: the button is out of reach during the wind-up
  EXPECT_FALSE(w.startButton.interactable);
  EXPECT_EQ(w.mixer.PlayCount("wave_start.ogg"), 1);
  // Nothing has started at 0.8 s and the battle runs at 0.85 s, so the wind-up ends between the
  // two.
  w.StepSeconds(0.8);
  EXPECT_EQ(started, 0) << "still winding up";
  EXPECT_FALSE(w.controller.isGameMode);

  w.StepSeconds(0.05);
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(w.controller.isGameMode);
  EXPECT_TRUE(w.startButton.interactable);
  EXPECT_FALSE(w.saveLoadPanel.activeSelf()) << "starting a wave closes the save panel";
  // Another second shows that the second click was dropped and not merely delayed.
  w.StepSeconds(1);
  EXPECT_EQ(started, 1);
}

TEST(UIControl, ABlockedStartButtonStartsNothing) {
  HudWorld w;
  w.Begin();
  w.ui.SetWarButtonState(false);
  w.startButton.Click();
  w.StepSeconds(1);
  EXPECT_FALSE(w.controller.isGameMode);
  EXPECT_EQ(w.mixer.PlayCount("wave_start.ogg"), 0);

  w.ui.SetWarButtonState(true);
  w.startButton.Click();
  w.StepSeconds(1);
  EXPECT_TRUE(w.controller.isGameMode);
}

// Below wave index 20 the pass panel never comes; from there on, on a roll below 50, and the
// battle then waits for the player's choice.
TEST(UIControl, ThePassPanelIsOfferedOnlyFromItsWaveOn) {
  // 19 and 20 lie on either side of the limit. Twelve fixed seeds give the same rolls on each run,
  // enough for index 20 to see both outcomes.
  for (int index : {19, 20}) {
    int offered = 0, notOffered = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      HudWorld w;
      w.Begin();
      w.controller.currentEnemySpawnerIndex = index;
      // Seeded right before the click, so random numbers drawn while the world is set up cannot
      // shift the roll.
      engine::Random().Seed(seed);
      w.startButton.Click();
      w.StepSeconds(0.9);
      ASSERT_TRUE(w.controller.isGameMode);
      if (w.passPanelObject.activeSelf()) {
        ++offered;
        EXPECT_EQ(w.RunningSpawner(), nullptr) << "the spawner waits for the choice";
      } else {
        ++notOffered;
      }
    }
    if (index < 20) {
      EXPECT_EQ(offered, 0);
    } else {
      EXPECT_GT(offered, 0);
      EXPECT_GT(notOffered, 0);
    }
  }
}

TEST(UIControl, PanelButtons) {
  HudWorld w;
  // Created before Begin(), so the HUD finds the panel when it starts and hides it.
  engine::GameObject& pausePanel = w.scene.CreateObject("Pause");
  pausePanel.AddComponent<Kestrow::UI::PauseGamePanel>();
  w.Begin();
  EXPECT_FALSE(pausePanel.activeSelf()) << "hidden when the HUD starts";

  w.settingsButton.Click();
  EXPECT_TRUE(w.optionPanel.activeSelf());
  w.settingsButton.Click();
  EXPECT_FALSE(w.optionPanel.activeSelf()) << "the options button toggles";
  w.saveButton.Click();
  EXPECT_TRUE(w.saveLoadPanel.activeSelf());
  w.pauseButton.Click();
  EXPECT_TRUE(pausePanel.activeSelf());
}

TEST(UIControl, TheScreenFadesInAfterTheDelay) {
  HudWorld w;
  w.ui.fadeDelay = 1;
  w.ui.fadeInTime = 0.5f;
  w.Begin();
  EXPECT_EQ(w.fadeGroup.alpha, 1) << "covered from the first frame";
  // With a delay of 1 s and a fade of 0.5 s, the cover is still full at 0.95 s, about half gone at
  // 1.25 s, and has been gone since 1.5 s when the last check comes at 1.65 s.
  w.StepSeconds(0.95);
  EXPECT_EQ(w.fadeGroup.alpha, 1);
  w.StepSeconds(0.3);
  EXPECT_GT(w.fadeGroup.alpha, 0);
  EXPECT_LT(w.fadeGroup.alpha, 1);
  w.StepSeconds(0.4);
  EXPECT_EQ(w.fadeGroup.alpha, 0);
}
