/*
 * Checks a slider's value rules and how the value turns into a drawn bar. SliderScene gives it a
 * separate fill element and counts change events; the last test leaves the fill out and looks at
 * the slider's own drawing. The fill's right anchor follows the normalized value, so tests can
 * read the anchor at once or step a frame and measure the drawn rectangle.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTestScene.h"

using engine::Slider;
using uitest::UiScene;

namespace {
struct SliderScene : UiScene {
  Slider* slider = nullptr;
  engine::RectTransform* fill = nullptr;
  int changes = 0;
  // The slider's object stays inactive until fillRect is set, so it becomes active with its fill
  // already in place. Subscribing last keeps anything raised during this setup out of changes.
  SliderScene() {
    engine::GameObject& s = Element("Music", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
    s.SetActive(false);
    engine::GameObject& f = Element("Fill", {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}, &s);
    f.AddComponent<engine::Image>().sprite = "ui/bar_fill.svg";
    fill = f.GetComponent<engine::RectTransform>();
    slider = &s.AddComponent<Slider>();
    slider->fillRect = fill;
    s.SetActive(true);
    slider->onValueChanged.Subscribe([this] { ++changes; });
  }
};
}  // namespace

TEST(SliderTest, ValueStaysInRangeAndRaisesOnlyWhenItChanges) {
  SliderScene t;
  struct Step {
    float set;
    float expected;
    int changes;
  };
  // Range 0 to 1: 7 becomes 1 and -3 becomes 0. Repeating 0.5, or setting 0 when already at 0,
  // leaves the count as it was, because the clamped value is what gets compared.
  for (Step s : {Step{0.5f, 0.5f, 1}, Step{0.5f, 0.5f, 1}, Step{7, 1, 2}, Step{-3, 0, 3}, Step{0, 0, 3}}) {
    t.slider->SetValue(s.set);
    EXPECT_FLOAT_EQ(t.slider->value(), s.expected) << s.set;
    EXPECT_EQ(t.changes, s.changes) << s.set;
  }
  t.slider->SetValueWithoutNotify(0.25f);
  EXPECT_FLOAT_EQ(t.slider->value(), 0.25f);
  EXPECT_EQ(t.changes, 3);
}

TEST(SliderTest, NewMaximumClampsTheValueAndFillFollows) {
  SliderScene t;
  t.slider->SetMaxValue(1000);  // a health bar
  t.slider->SetValue(750);
  EXPECT_FLOAT_EQ(t.fill->anchorMax.x, 0.75f);
  t.slider->SetMaxValue(500);
  EXPECT_FLOAT_EQ(t.slider->value(), 500);
  EXPECT_FLOAT_EQ(t.slider->normalizedValue(), 1);
  t.slider->SetValue(125);
  t.Frame();
  const auto* call = t.renderer.FindSprite("ui/bar_fill.svg");
  ASSERT_NE(call, nullptr);
  EXPECT_NEAR(call->rect.width, 100, 0.01f);  // a quarter of the 400 wide bar
  EXPECT_NEAR(call->rect.x, 960 - 200, 0.01f);
}

TEST(SliderTest, EqualMinimumAndMaximumGiveAnEmptyBar) {
  SliderScene t;
  // The minimum is already 0, so the range has no width and the normalized value must come out as
  // 0 instead of a division by zero.
  t.slider->SetMaxValue(0);
  EXPECT_FLOAT_EQ(t.slider->normalizedValue(), 0);
  EXPECT_FLOAT_EQ(t.fill->anchorMax.x, 0);
}

TEST(SliderTest, InteractableSliderFollowsTheFinger) {
  SliderScene t;
  // The bar is 400 wide around x 960, so it starts at 760 and (860 - 760) / 400 gives 0.25.
  t.input().QueueTouchDown(1, {960 - 100, 540});  // a quarter along
  t.Frame();
  EXPECT_EQ(t.slider->value(), 0);  // bars do not move under a finger by default
  t.input().QueueTouchUp(1, {860, 540});
  t.Frame();
  t.slider->interactable = true;
  t.input().QueueTouchDown(1, {960 - 100, 540});
  t.Frame();
  EXPECT_NEAR(t.slider->value(), 0.25f, 1e-4f);
  t.input().QueueTouchMove(1, {2000, 900});  // dragged past the end and off the bar
  t.Frame();
  EXPECT_FLOAT_EQ(t.slider->value(), 1);
  EXPECT_GE(t.changes, 2);
}

TEST(SliderTest, WholeNumbersRound) {
  SliderScene t;
  t.slider->wholeNumbers = true;
  t.slider->SetMaxValue(10);
  t.slider->SetValue(3.6f);
  EXPECT_FLOAT_EQ(t.slider->value(), 4);
}

TEST(SliderTest, SliderWithoutFillDrawsItsOwnBar) {
  UiScene t;
  engine::GameObject& s = t.Element("Bar", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 20});
  auto& bar = s.AddComponent<Slider>();
  // With no fillRect, the slider records two rectangles, background then fill; half of 200 is the
  // 100 checked below.
  bar.SetValue(0.5f);
  t.Frame();
  ASSERT_EQ(t.renderer.calls().size(), 2u);
  EXPECT_EQ(t.renderer.calls()[0].color, bar.backgroundColor);
  EXPECT_NEAR(t.renderer.calls()[1].rect.width, 100, 0.01f);
  EXPECT_EQ(t.renderer.calls()[1].color, bar.fillColor);
}
