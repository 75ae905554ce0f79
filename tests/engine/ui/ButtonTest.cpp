/*
 * Drives a button with queued touches and mouse events and checks where they end up. ButtonScene
 * counts three things separately: presses on the button's object, presses on the world object
 * behind it, and finished clicks. Queued input takes effect only when Frame steps the scene, so
 * the tests queue, step, then read the counters. The later tests change interactability, handlers
 * or visibility between taps and check clicks or the drawn sprite.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestScene.h"

using engine::Button;
using engine::Vec2;
using uitest::UiScene;

namespace {

// Stands for a character on the battlefield that reacts to being touched.
struct PointerProbe : engine::Component {
  int downs = 0;
  void OnPointerDown() override { ++downs; }
};

// A start button at the bottom right, over a battlefield object whose collider covers the
// whole view.
struct ButtonScene : UiScene {
  Button* button = nullptr;
  engine::Image* image = nullptr;
  PointerProbe* field = nullptr;
  // Sits on the same object as the Button, so it shows that a press was delivered there even when
  // no click follows.
  PointerProbe* onButton = nullptr;
  int clicks = 0;

  // The base builds the camera and canvas first, which Element needs as the default parent. At
  // 1920x1080 the button spans x 1554 to 1884 (1920 - 36 - 330) and y 922 to 1048 on screen, so
  // its centre is (1719, 985).
  ButtonScene(int width = 1920, int height = 1080) : UiScene(width, height) {
    engine::GameObject& b = Element("Start", {1, 0}, {1, 0}, {1, 0}, {-36, 32}, {330, 126});
    image = &b.AddComponent<engine::Image>();
    image->sprite = "ui/button.svg";
    button = &b.AddComponent<Button>();
    button->pressedSprite = "ui/button_pressed.svg";
    onButton = &b.AddComponent<PointerProbe>();
    // This handler is subscribed before those a test adds and is never removed, so clicks keeps
    // counting across a test's own changes.
    button->onClick.Subscribe([this] { ++clicks; });
    engine::GameObject& ground = scene.CreateObject("Battlefield");
    ground.AddComponent<engine::BoxCollider2D>().SetSize({100, 100});
    field = &ground.AddComponent<PointerProbe>();
  }
  // Recomputed on each call, because the button keeps to the right edge: its centre is at x 1719
  // on a 1920 wide screen and 2319 on a 2520 wide one.
  Vec2 ButtonCentre() { return button->gameObject().GetComponent<engine::RectTransform>()->ScreenRect().center(); }
};

}  // namespace

TEST(ButtonTest, TouchOnTheButtonClicksItAndNeverReachesTheBattlefield) {
  for (int width : {1920, 2520}) {
    SCOPED_TRACE(width);
    ButtonScene t(width, 1080);
    Vec2 p = t.ButtonCentre();
    t.input().QueueTouchDown(1, p);
    t.Frame();
    ASSERT_EQ(t.input().touchCount(), 1);
    EXPECT_TRUE(t.input().GetTouch(0).overUi);  // battlefield code skips this touch
    EXPECT_EQ(t.onButton->downs, 1);
    EXPECT_EQ(t.clicks, 0);  // a click is down and up
    t.input().QueueTouchUp(1, p);
    t.Frame();
    EXPECT_EQ(t.clicks, 1);
    EXPECT_EQ(t.field->downs, 0);
  }
}

TEST(ButtonTest, TouchBesideTheButtonReachesTheWorldObjectUnderIt) {
  ButtonScene t;
  // Well left of and above the button, but still over the collider, so the world object is the one
  // that gets the press.
  t.Tap({400, 500});
  EXPECT_EQ(t.field->downs, 1);
  EXPECT_EQ(t.clicks, 0);
  EXPECT_EQ(t.onButton->downs, 0);
}

TEST(ButtonTest, MouseClickWorksLikeATouch) {
  ButtonScene t;
  t.input().QueueMouseMove(t.ButtonCentre());
  t.input().QueueMouseButton(engine::MouseButton::Left, true);
  t.input().QueueMouseButton(engine::MouseButton::Left, false);  // same frame: spread over two
  t.Frame();
  EXPECT_EQ(t.clicks, 0);
  t.Frame();
  EXPECT_EQ(t.clicks, 1);
}

TEST(ButtonTest, ReleasingOutsideTheButtonDoesNotClick) {
  ButtonScene t;
  t.input().QueueTouchDown(1, t.ButtonCentre());
  t.Frame();
  // This point is off the button but still over the battlefield's collider, so a touch that
  // changed its target on the way would show up in field->downs.
  t.input().QueueTouchMove(1, {100, 100});
  t.Frame();
  EXPECT_FALSE(t.button->isPressed());
  t.input().QueueTouchUp(1, {100, 100});
  t.Frame();
  EXPECT_EQ(t.clicks, 0);
  EXPECT_EQ(t.field->downs, 0);  // it went down on the UI, so it stays the UI's
}

TEST(ButtonTest, NotInteractableTakesTheTouchButDoesNothing) {
  ButtonScene t;
  // Two switches are tried in turn: first the button's own flag, then a CanvasGroup on its canvas.
  // The last tap has both on and must click, which shows that the earlier zeros came from the
  // switches.
  t.button->interactable = false;
  t.Tap(t.ButtonCentre());
  EXPECT_EQ(t.clicks, 0);
  EXPECT_EQ(t.field->downs, 0);
  t.button->interactable = true;
  engine::CanvasGroup& group = t.canvasObject->AddComponent<engine::CanvasGroup>();
  group.interactable = false;  // the whole HUD while a panel is open
  t.Tap(t.ButtonCentre());
  EXPECT_EQ(t.clicks, 0);
  group.interactable = true;
  t.Tap(t.ButtonCentre());
  EXPECT_EQ(t.clicks, 1);
}

TEST(ButtonTest, HandlersAreAddedAndRemovedAtRunTime) {
  ButtonScene t;
  std::vector<std::string> calls;
  auto first = t.button->onClick.Subscribe([&] { calls.push_back("first"); });
  engine::GameObject& guide = t.scene.CreateObject("Guide");
  // Tied to the guide object instead of a kept handle: destroying the guide is what removes this
  // handler below.
  t.button->onClick.Subscribe(guide, [&] { calls.push_back("guide"); });
  t.Tap(t.ButtonCentre());
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "guide"}));
  t.button->onClick.Unsubscribe(first);
  t.scene.Destroy(guide);
  t.Frame();
  calls.clear();
  t.Tap(t.ButtonCentre());
  EXPECT_TRUE(calls.empty());
  // The scene's own handler saw both taps, so the second click did happen and only the two removed
  // handlers stayed silent.
  EXPECT_EQ(t.clicks, 2);
}

TEST(ButtonTest, PressedLookWhileHeldAndDisabledLookWhenNotInteractable) {
  ButtonScene t;
  t.Frame();
  EXPECT_EQ(t.renderer.FindSprite("ui/button.svg")->color, engine::Color::White());
  t.input().QueueTouchDown(1, t.ButtonCentre());
  t.Frame();
  // Looked up again after each stepped frame, since each check is about what that frame drew; a
  // null result means the sprite was not drawn.
  const auto* pressed = t.renderer.FindSprite("ui/button_pressed.svg");
  ASSERT_NE(pressed, nullptr);
  EXPECT_EQ(pressed->color, t.button->pressedColor);
  EXPECT_EQ(t.renderer.FindSprite("ui/button.svg"), nullptr);
  t.input().QueueTouchUp(1, t.ButtonCentre());
  t.Frame();
  EXPECT_NE(t.renderer.FindSprite("ui/button.svg"), nullptr);
  t.button->interactable = false;
  t.Frame();
  EXPECT_EQ(t.renderer.FindSprite("ui/button.svg")->color, t.button->disabledColor);
}

TEST(ButtonTest, AHandlerThatHidesTheButtonIsSafe) {
  ButtonScene t;
  // Runs in the middle of the click's own dispatch, after the counting handler, and deactivates
  // the object whose event is being raised.
  t.button->onClick.Subscribe([&] { t.button->gameObject().SetActive(false); });
  t.Tap(t.ButtonCentre());
  EXPECT_EQ(t.clicks, 1);
  t.Tap(t.ButtonCentre());  // hidden: the touch now lands on the battlefield
  EXPECT_EQ(t.clicks, 1);
  EXPECT_EQ(t.field->downs, 1);
}
