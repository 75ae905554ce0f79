/*
 * Checks where anchored elements land on screen and which one a touch there would hit. Elements
 * are placed in canvas units with y pointing up, while the expected rectangles are in pixels with
 * y pointing down from the top. The layout tests read ScreenRect straight after setting up or
 * scaling, without stepping a frame. The hit tests then vary overlap, raycast flags and canvas
 * order.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestScene.h"

using engine::Rect;
using engine::Vec2;
using uitest::UiScene;

namespace {
// Compares field by field with a hundredth of a pixel to spare, because scales such as 2/3 do not
// come out exact in floating point.
void ExpectRect(const Rect& r, const Rect& expected) {
  EXPECT_NEAR(r.x, expected.x, 0.01f);
  EXPECT_NEAR(r.y, expected.y, 0.01f);
  EXPECT_NEAR(r.width, expected.width, 0.01f);
  EXPECT_NEAR(r.height, expected.height, 0.01f);
}
}  // namespace

TEST(UiLayoutTest, AnchorsKeepElementsOnTheirCornerFrom16By9To21By9) {
  struct Case {
    int width, height;
  };
  for (Case c : {Case{1920, 1080}, Case{2520, 1080}, Case{1280, 720}, Case{3200, 1440}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    UiScene t(c.width, c.height);
    // At 1280x720 s is 2/3, which puts the strip at x 13.33 and y 640 with width 1253.33. At
    // 2520x1080 s stays 1 and the canvas itself is wider, so the pause button moves right to x
    // 2396 at its full size.
    float s = float(c.height) / 1080;  // canvas units scale with the screen's height
    // A 96x96 pause button 28 units in from the top-right corner.
    engine::GameObject& pause = t.Element("pause", {1, 1}, {1, 1}, {1, 1}, {-28, -22}, {96, 96});
    // A panel stretched along the bottom with a margin of 20.
    engine::GameObject& strip = t.Element("strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-40, 100});
    // Centred at the top.
    engine::GameObject& wave = t.Element("wave", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -24}, {240, 110});
    auto* rt = pause.GetComponent<engine::RectTransform>();
    ExpectRect(rt->ScreenRect(), {c.width - (28 + 96) * s, 22 * s, 96 * s, 96 * s});
    // With the anchors spread across the width, the size delta of -40 is taken off the parent's
    // width, which leaves 20 on each side. The top edge is 20 + 100 units above the screen's
    // bottom.
    ExpectRect(strip.GetComponent<engine::RectTransform>()->ScreenRect(),
               {20 * s, c.height - 120 * s, c.width - 40 * s, 100 * s});
    ExpectRect(wave.GetComponent<engine::RectTransform>()->ScreenRect(),
               {c.width / 2.0f - 120 * s, 24 * s, 240 * s, 110 * s});
  }
}

TEST(UiLayoutTest, ChildrenLayOutInsideTheirParentAndFollowItsScale) {
  UiScene t;
  engine::GameObject& panel = t.Element("panel", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200});
  // Fills the right half of the panel, inset by 10.
  engine::GameObject& half = t.Element("half", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, &panel);
  // The right half of the panel spans x 300 to 500 and y 100 to 300 in canvas units. Taking 10 off
  // each side gives 310 to 490 and 110 to 290, and the top edge at 290 becomes 1080 - 290 on
  // screen.
  ExpectRect(half.GetComponent<engine::RectTransform>()->ScreenRect(), {310, 1080 - 290, 180, 180});
  // Scaling the panel (a pop-up animation) scales the child around the panel's pivot.
  panel.transform().SetLocalScale({0.5f, 0.5f});
  // The panel's pivot is its corner at (100, 100): 310 is 210 away from it, halved to 105, giving
  // 205; the top goes from 290 to 195 the same way.
  ExpectRect(half.GetComponent<engine::RectTransform>()->ScreenRect(), {205, 1080 - 195, 90, 90});
}

TEST(UiLayoutTest, HitTestFindsTheTopmostTargetAtBothAspects) {
  for (int width : {1920, 2520}) {
    SCOPED_TRACE(width);
    UiScene t(width, 1080);
    engine::GameObject& back = t.Element("back", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    back.AddComponent<engine::Image>();
    engine::GameObject& corner = t.Element("corner", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {200, 100});
    corner.AddComponent<engine::Image>();
    engine::GameObject& label = t.Element("label", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {200, 100});
    label.AddComponent<engine::Image>().raycastTarget = false;  // drawn on top, takes no touches
    auto& ui = t.scene.System<engine::UiSystem>();
    // The label covers the same rectangle as the corner and comes later, so the hit has to pass
    // through it to reach the corner.
    EXPECT_EQ(ui.HitTest({float(width) - 100, 1030}), &corner);
    // Ten pixels left of the 200 wide corner, so only the stretched background is there.
    EXPECT_EQ(ui.HitTest({float(width) - 210, 1030}), &back);
    EXPECT_EQ(ui.HitTest({10, 10}), &back);
    back.SetActive(false);
    EXPECT_EQ(ui.HitTest({10, 10}), nullptr);
  }
}

TEST(UiLayoutTest, CanvasGroupThatDoesNotBlockLetsTouchesThrough) {
  UiScene t;
  engine::GameObject& button = t.Element("button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  button.AddComponent<engine::Image>();
  engine::GameObject& fader = t.Element("fader", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  fader.AddComponent<engine::Image>().color = engine::Color::Black();
  // The group sits on the fader itself; the first hit test shows that it blocks by default, with
  // the button hidden underneath.
  auto& group = fader.AddComponent<engine::CanvasGroup>();
  auto& ui = t.scene.System<engine::UiSystem>();
  EXPECT_EQ(ui.HitTest({960, 540}), &fader);
  group.blocksRaycasts = false;
  EXPECT_EQ(ui.HitTest({960, 540}), &button);
}

TEST(UiLayoutTest, HigherSortingOrderCanvasIsOnTop) {
  UiScene t;
  engine::GameObject& low = t.Element("low", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  low.AddComponent<engine::Image>().sprite = "low";
  engine::GameObject& popupCanvas = t.scene.CreateObject("Popup Canvas");
  popupCanvas.AddComponent<engine::Canvas>().sortingOrder = 10;
  engine::GameObject& popup = t.Element("popup", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &popupCanvas);
  popup.AddComponent<engine::Image>().sprite = "popup";
  // Raises the first canvas above the popup's 10, so the popup has to be drawn first and lose the
  // hit even though its canvas was created later.
  t.canvas->sortingOrder = 20;
  t.Frame();
  EXPECT_EQ(t.renderer.SpriteOrder(), (std::vector<std::string>{"popup", "low"}));
  EXPECT_EQ(t.scene.System<engine::UiSystem>().HitTest({5, 5}), &low);
}
