/*
 * Plays the platform's part for the input system: touch, mouse and key events are queued, one
 * scene step takes them in, and the state the game would poll in that frame is read back. Each
 * check therefore depends on how many Frame() calls lie between it and the events. Phases and key
 * edges last a single frame, so an extra or missing step changes the expected answer. Two tests
 * also attach a listener and compare the calls it received with the polled state.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::Key;
using engine::MouseButton;
using engine::TouchPhase;
using engine::Vec2;

namespace {
// The scene must stay declared before the reference, since members are initialised in order and
// input is bound to a system the scene owns.
struct InputScene {
  engine::Scene scene;
  Input& input = scene.System<Input>();
  void Frame() { scene.Step(1.0f / 60); }
};

// Records what a listener (the UI) is told, and takes touches above y = 100.
struct FakeUi : engine::PointerListener {
  std::vector<std::string> log;
  // The return value claims the touch for the UI. The bound is strict: y = 50 is taken, y = 100
  // would not be.
  bool PointerDown(int finger, Vec2 p) override {
    log.push_back("down " + std::to_string(finger));
    return p.y < 100;
  }
  // Positions are left out of the log, so it shows only which finger was reported and in what
  // order. Fingers appear under their small ids, not the queued ones.
  void PointerMove(int finger, Vec2) override { log.push_back("move " + std::to_string(finger)); }
  void PointerUp(int finger, Vec2, bool canceled) override {
    log.push_back((canceled ? "cancel " : "up ") + std::to_string(finger));
  }
};
}  // namespace

TEST(TouchTest, PhasesFollowTheFingerFrameByFrame) {
  InputScene t;
  t.input.QueueTouchDown(1001, {10, 20});
  t.Frame();
  ASSERT_EQ(t.input.touchCount(), 1);
  EXPECT_EQ(t.input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(t.input.GetTouch(0).fingerId, 0);
  t.Frame();
  EXPECT_EQ(t.input.GetTouch(0).phase, TouchPhase::Stationary);
  // Both moves fall into one frame and merge: the last position wins, and the delta runs from the
  // previous frame's position, (40, 30) - (10, 20) = (30, 10).
  t.input.QueueTouchMove(1001, {30, 25});
  t.input.QueueTouchMove(1001, {40, 30});
  t.Frame();
  EXPECT_EQ(t.input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(t.input.GetTouch(0).position, (Vec2{40, 30}));
  EXPECT_EQ(t.input.GetTouch(0).deltaPosition, (Vec2{30, 10}));
  t.input.QueueTouchUp(1001, {41, 30});
  t.Frame();
  EXPECT_EQ(t.input.GetTouch(0).phase, TouchPhase::Ended);  // seen for one frame
  t.Frame();
  EXPECT_EQ(t.input.touchCount(), 0);
}

// Were both events taken in one frame, code polling once per frame would never see Began. The
// release waits a frame, and later events wait behind it so that their order holds.
TEST(TouchTest, QuickTapWithinOneFrameIsSpreadOverTwo) {
  InputScene t;
  t.input.QueueTouchDown(5, {1, 1});
  t.input.QueueTouchUp(5, {1, 1});
  t.input.QueueKey(Key::K, true);  // behind the tap: waits with it
  t.Frame();
  ASSERT_EQ(t.input.touchCount(), 1);
  EXPECT_EQ(t.input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_FALSE(t.input.GetKeyDown(Key::K));
  t.Frame();
  ASSERT_EQ(t.input.touchCount(), 1);
  EXPECT_EQ(t.input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(t.input.GetKeyDown(Key::K));
}

TEST(TouchTest, FingerIdsAreSmallAndReused) {
  InputScene t;
  t.input.QueueTouchDown(900, {0, 0});
  t.input.QueueTouchDown(901, {5, 5});
  t.Frame();
  EXPECT_EQ(t.input.GetTouch(0).fingerId, 0);
  EXPECT_EQ(t.input.GetTouch(1).fingerId, 1);
  t.input.QueueTouchUp(900, {0, 0});
  // This frame reports finger 0 as Ended and the next one drops it, so its id is free when 902
  // lands.
  t.Frame();
  t.Frame();
  t.input.QueueTouchDown(902, {9, 9});
  t.Frame();
  ASSERT_EQ(t.input.touchCount(), 2);
  // GetTouch takes a list index, not a finger id: 901 has moved up to index 0 and keeps id 1,
  // while the newcomer at index 1 reuses id 0.
  EXPECT_EQ(t.input.GetTouch(1).fingerId, 0);
}

TEST(TouchTest, FirstFingerDrivesThePointerAndTheMouseActsAsATouch) {
  InputScene t;
  t.input.QueueTouchDown(1, {100, 200});
  t.Frame();
  EXPECT_TRUE(t.input.GetMouseButtonDown(0));
  EXPECT_EQ(t.input.mousePosition(), (Vec2{100, 200}));
  t.input.QueueTouchDown(2, {500, 500});  // a second finger does not move the pointer
  t.input.QueueTouchMove(1, {110, 210});
  t.Frame();
  EXPECT_EQ(t.input.mousePosition(), (Vec2{110, 210}));
  t.input.QueueTouchUp(1, {110, 210});
  t.Frame();
  EXPECT_TRUE(t.input.GetMouseButtonUp(0));
  EXPECT_FALSE(t.input.GetMouseButton(0));

  // A fresh scene, so that no finger from above is still driving the pointer.
  InputScene m;
  m.input.QueueMouseMove({300, 300});
  m.input.QueueMouseButton(MouseButton::Left, true);
  m.Frame();
  ASSERT_EQ(m.input.touchCount(), 1);
  EXPECT_TRUE(m.input.GetTouch(0).fromMouse);
  EXPECT_EQ(m.input.GetTouch(0).position, (Vec2{300, 300}));
  m.input.QueueMouseMove({320, 310});
  m.Frame();
  EXPECT_EQ(m.input.GetTouch(0).phase, TouchPhase::Moved);
  m.input.QueueMouseButton(MouseButton::Right, true);  // only the left button is a touch
  m.input.QueueMouseButton(MouseButton::Left, false);
  m.Frame();
  EXPECT_TRUE(m.input.GetMouseButtonDown(1));
  EXPECT_EQ(m.input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST(InputTest, KeysAreDownForExactlyTheFrameTheyWentDown) {
  InputScene t;
  t.input.QueueKey(Key::K, true);
  t.Frame();
  EXPECT_TRUE(t.input.GetKeyDown(Key::K));
  EXPECT_TRUE(t.input.GetKey(Key::K));
  EXPECT_TRUE(t.input.anyKeyDown());
  t.input.QueueKey(Key::K, true);  // a repeat changes nothing
  t.Frame();
  EXPECT_FALSE(t.input.GetKeyDown(Key::K));
  EXPECT_TRUE(t.input.GetKey(Key::K));
  t.input.QueueKey(Key::K, false);
  t.Frame();
  EXPECT_TRUE(t.input.GetKeyUp(Key::K));
  EXPECT_FALSE(t.input.GetKey(Key::K));
  t.Frame();
  EXPECT_FALSE(t.input.GetKeyUp(Key::K));
}

TEST(InputTest, LosingFocusReleasesEverything) {
  InputScene t;
  FakeUi ui;
  t.input.SetPointerListener(&ui);
  t.input.QueueKey(Key::Space, true);
  t.input.QueueTouchDown(3, {50, 50});
  t.Frame();
  t.input.QueueReleaseAll();
  t.Frame();
  EXPECT_FALSE(t.input.GetKey(Key::Space));
  EXPECT_TRUE(t.input.GetKeyUp(Key::Space));
  ASSERT_EQ(t.input.touchCount(), 1);
  // Canceled rather than Ended lets a reader tell an interrupted touch from a deliberate release;
  // the key, by contrast, gives an ordinary key-up.
  EXPECT_EQ(t.input.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_FALSE(t.input.GetMouseButton(0));
  EXPECT_EQ(ui.log, (std::vector<std::string>{"down 0", "cancel 0"}));
}

TEST(InputTest, TheListenerDecidesWhichTouchesAreOverTheUi) {
  InputScene t;
  FakeUi ui;
  t.input.SetPointerListener(&ui);
  t.input.QueueTouchDown(1, {10, 50});   // on the HUD strip
  t.input.QueueTouchDown(2, {10, 500});  // on the battlefield
  t.Frame();
  EXPECT_TRUE(t.input.IsPointerOverUi(0));
  EXPECT_FALSE(t.input.IsPointerOverUi(1));
  t.input.QueueTouchMove(1, {10, 600});  // dragged off the HUD, still the HUD's touch
  t.Frame();
  // The claim made at touch down sticks: y = 600 would be refused by PointerDown, but a move does
  // not ask it again.
  EXPECT_TRUE(t.input.IsPointerOverUi(0));
  // Finger 1 was refused yet its landing is still reported; it has no move entry because it stayed
  // put.
  EXPECT_EQ(ui.log, (std::vector<std::string>{"down 0", "down 1", "move 0"}));
}
