#include <gtest/gtest.h>

#include <vector>

#include "game/ui/PanelsWorld.h"

using hud_test::PanelsWorld;
using spine_test::kFrame;

namespace {

// What the offer shows: which offers take a touch and which locks are over them.
struct Offers {
  bool five, ten, fifteen;
  bool tenLock, fifteenLock;
  bool operator==(const Offers&) const = default;
};

Offers Shown(PanelsWorld& w) {
  return {w.fiveButton.interactable, w.tenButton.interactable, w.fifteenButton.interactable,
          w.tenLock.gameObject().activeSelf(), w.fifteenLock.gameObject().activeSelf()};
}

std::ostream& operator<<(std::ostream& out, const Offers& o) {
  return out << "five " << o.five << " ten " << o.ten << " fifteen " << o.fifteen << " locks " << o.tenLock << "/"
             << o.fifteenLock;
}

// The offer has closed without a purchase: the battle's spawner comes, for a single normal wave.
void ExpectANormalWave(PanelsWorld& w) {
  w.Step();
  ASSERT_NE(w.RunningSpawner(), nullptr);
  EXPECT_FALSE(w.RunningSpawner()->isPowerfulWave);
  EXPECT_EQ(w.RunningSpawner()->passedWaveAmount, 1);
}

}  // namespace

TEST(WawePassPanel, TheOffersOpenWithTheWave) {
  const Offers fiveOnly{true, false, false, true, true};
  const Offers upToTen{true, true, false, false, true};
  const Offers all{true, true, true, false, false};
  struct Case {
    std::vector<int> openings;  // wave numbers the panel opens at, in order
    Offers last;                // what the last opening shows
    const char* why;
  };
  const Case cases[] = {
      {{21}, fiveOnly, "the first wave it comes at"},
      {{29}, fiveOnly, "the last wave before the unchanged range"},
      {{25, 35}, fiveOnly, "30 to 40 keep the previous opening's offers"},
      {{50, 35}, upToTen, "30 to 40 keep them after a later wave too (an older save loaded)"},
      {{35}, fiveOnly, "30 to 40 with no opening before: as authored"},
      {{41}, upToTen, "ten waves open from 41"},
      {{50}, upToTen, "at 50 the fifteen-wave offer is locked"},
      {{99}, upToTen, "the last wave before the fifteen-wave offer"},
      {{100}, all, "everything from 100"},
      {{100, 21}, fiveOnly, "an earlier wave locks them again"},
  };
  for (const Case& c : cases) {
    PanelsWorld w;
    w.Begin();
    for (int wave : c.openings) {
      w.controller.currentEnemySpawnerIndex = wave - 1;
      w.passPanelObject.SetActive(true);
      w.passPanel.QuitPanel();
    }
    EXPECT_EQ(Shown(w), c.last) << c.why;
  }
}

TEST(WawePassPanel, AnOfferIsBoughtOnlyWithItsDiamonds) {
  struct Case {
    int offer;  // the offer touched: 5, 10 or 15 waves
    int diamonds;
    bool bought;
    int spent;
    float power;
  };
  const Case cases[] = {
      {5, 2, false, 0, 0},  {5, 3, true, 3, 25},  {10, 3, false, 0, 0},
      {10, 5, true, 5, 50}, {15, 5, false, 0, 0}, {15, 7, true, 7, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "the " << c.offer << "-wave offer with " << c.diamonds << " diamonds");
    PanelsWorld w;
    w.purse.diamond = c.diamonds;
    w.Begin();
    int raised = 0;
    w.passPanel.wavePassed.Subscribe([&] { ++raised; });
    w.StartWithOffer(99);  // wave 100: every offer open
    w.Step();
    engine::Button& button = c.offer == 5 ? w.fiveButton : c.offer == 10 ? w.tenButton : w.fifteenButton;
    button.Click();
    button.Click();  // a second touch finds the panel gone
    EXPECT_EQ(w.purse.diamond, c.diamonds - c.spent);
    EXPECT_EQ(raised, c.bought ? 1 : 0);
    EXPECT_EQ(w.OfferShown(), !c.bought);
    EXPECT_EQ(w.mixer.PlayCount("confirm.wav"), c.bought ? 1 : 0);
    if (c.bought) {
      EXPECT_EQ(w.passPanel.GetPassedWaveAmount(), c.offer);
      EXPECT_FLOAT_EQ(w.passPanel.GetPowerRange(), c.power);
      w.Step();
      ASSERT_NE(w.RunningSpawner(), nullptr);
      EXPECT_TRUE(w.RunningSpawner()->isPowerfulWave);
      EXPECT_EQ(w.RunningSpawner()->passedWaveAmount, c.offer);
    }
  }
}

TEST(WawePassPanel, TheCountdownClosesTheOfferAndWaitsWhileTimeStands) {
  PanelsWorld w;
  w.purse.diamond = 2;  // not enough for any offer: only the countdown can close it
  w.Begin();
  w.StartWithOffer(20);
  EXPECT_FLOAT_EQ(w.countdown.maxValue(), 10);
  w.StepSeconds(4);
  w.scene.time().timeScale = 0;
  w.StepSeconds(30);
  EXPECT_TRUE(w.OfferShown()) << "frozen at time scale 0";
  EXPECT_NEAR(w.countdown.value(), 6, 2 * kFrame);
  EXPECT_EQ(w.RunningSpawner(), nullptr);

  w.scene.time().timeScale = 1;
  w.StepSeconds(6 - 2 * kFrame);
  EXPECT_TRUE(w.OfferShown());
  w.StepSeconds(4 * kFrame);
  EXPECT_FALSE(w.OfferShown()) << "closed once its ten seconds are over";
  EXPECT_TRUE(w.passPanel.wasClosed);
  EXPECT_EQ(w.mixer.PlayCount("close.wav"), 1);
  ExpectANormalWave(w);
}

TEST(WawePassPanel, ClosingTheOfferStartsANormalWaveEvenAfterAnEarlierPass) {
  PanelsWorld w;
  w.purse.diamond = 20;
  w.Begin();
  // A pass bought and its battle abandoned; the next offer is closed.
  w.StartWithOffer(20);
  w.Step();
  w.fiveButton.Click();
  w.controller.LoadMenu(false, true);
  w.StepSeconds(3);
  w.StartWithOffer(20);
  w.Step(3);
  EXPECT_EQ(w.RunningSpawner(), nullptr) << "no spawner while the offer is open";
  w.passCloseButton.Click();
  ExpectANormalWave(w);
}

// Abandoned from the pause panel while the offer was still open: the offer goes without a
// purchase, and the waiting spawner never comes, so nothing is won, paid or saved.
TEST(WawePassPanel, AbandoningWithTheOfferOpenCreatesNoSpawner) {
  PanelsWorld w;
  w.purse.diamond = 7;
  w.Begin();
  int passed = 0, completed = 0;
  w.passPanel.wavePassed.Subscribe([&] { ++passed; });
  w.controller.waweCompleted.Subscribe([&] { ++completed; });
  w.StartWithOffer(24);
  w.Step();
  w.pauseButton.Click();
  w.Step();
  w.backButton.Click();
  EXPECT_FALSE(w.OfferShown()) << "the offer closes with the battle";
  EXPECT_EQ(w.mixer.PlayCount("close.wav"), 0) << "an abandon plays no sound";
  EXPECT_EQ(w.scene.time().timeScale, 1);
  for (int i = 0; i < 60 * 64; ++i) {
    w.Step();
    ASSERT_EQ(w.RunningSpawner(), nullptr) << "frame " << i;
  }
  EXPECT_TRUE(w.controller.isInMenu);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(passed, 0);
  EXPECT_EQ(w.controller.currentEnemySpawnerIndex, 24);
  EXPECT_EQ(w.purse.diamond, 7);
  EXPECT_EQ(w.saving.saveCount, 0);
}
