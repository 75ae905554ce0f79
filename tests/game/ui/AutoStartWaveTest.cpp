// The "auto-start next wave" switch on the battle world: off by default, on it starts the next
// battle three seconds after the menu is back, a touch or key gives the visit to the player,
// and a waiting reward box holds it.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "game/UI/AutoStartWave.h"
#include "game/ui/HudWorld.h"

using Kestrow::UI::AutoStartWave;

namespace {

struct AutoStartWorld : hud_test::HudWorld {
  AutoStartWave* autoStart = nullptr;

  // One battle, won at once, and the return to the menu.
  void PlayBattleBackToMenu() {
    controller.StartGame();
    Step();
    controller.LoadMenu(true, false);
    ASSERT_TRUE(StepUntil([this] { return controller.isInMenu && controller.isSaveable; }, 10));
  }
};

}  // namespace

TEST(AutoStartWave, StartsTheNextBattleThreeSecondsAfterTheMenuUnlessThePlayerIsThere) {
  enum class Meanwhile { Nothing, Touch, Key, BoxWaits };
  struct Case {
    const char* why;
    int stored;  // -1: never set
    Meanwhile meanwhile;
    bool startsBySix;
  } cases[] = {
      {"a new player has it off", -1, Meanwhile::Nothing, false},
      {"switched off", 0, Meanwhile::Nothing, false},
      {"on: the next battle begins by itself", 1, Meanwhile::Nothing, true},
      {"a touch gives the menu to the player", 1, Meanwhile::Touch, false},
      {"so does a key", 1, Meanwhile::Key, false},
      {"a reward box waiting to be opened holds it", 1, Meanwhile::BoxWaits, false},
      {"a value the switch never writes reads as off", 7, Meanwhile::Nothing, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    AutoStartWorld w;
    if (c.stored >= 0) engine::DefaultKeyValueStore().SetInt(AutoStartWave::kKey, c.stored);
    w.autoStart = &w.controllerObject.AddComponent<AutoStartWave>();
    w.Begin();
    w.StepSeconds(5);
    ASSERT_FALSE(w.controller.isGameMode) << "the first menu of a session always waits for the player";
    w.PlayBattleBackToMenu();

    w.StepSeconds(2.5);
    EXPECT_FALSE(w.controller.isGameMode) << "not before its three seconds";
    auto& input = w.scene.System<engine::Input>();
    if (c.meanwhile == Meanwhile::Touch) input.QueueTouchDown(1, {100, 100});
    if (c.meanwhile == Meanwhile::Key) input.QueueKey(engine::Key::Space, true);
    if (c.meanwhile == Meanwhile::BoxWaits) w.ui.SetWarButtonState(false);
    w.Step();
    if (c.meanwhile == Meanwhile::Touch) input.QueueTouchUp(1, {100, 100});
    if (c.meanwhile == Meanwhile::Key) input.QueueKey(engine::Key::Space, false);
    w.StepSeconds(3.5);  // the countdown and the button's wind-up
    EXPECT_EQ(w.controller.isGameMode, c.startsBySix);
  }
}

TEST(AutoStartWave, ABoxOpenedWithoutATouchLetsTheCountdownFinishAndTheSwitchIsKept) {
  AutoStartWorld w;
  w.autoStart = &w.controllerObject.AddComponent<AutoStartWave>();
  w.Begin();
  w.autoStart->SetOn(true);
  EXPECT_EQ(engine::DefaultKeyValueStore().GetInt(AutoStartWave::kKey), 1);
  w.PlayBattleBackToMenu();
  w.ui.SetWarButtonState(false);  // a boss box fell
  w.StepSeconds(10);
  EXPECT_FALSE(w.controller.isGameMode);
  EXPECT_GT(w.autoStart->countdown(), 0) << "held, not dropped";
  w.ui.SetWarButtonState(true);  // opened (a gift box that opens by itself)
  w.StepSeconds(4);
  EXPECT_TRUE(w.controller.isGameMode);
}
