// Where a new coin popup settles among those already shown: the lowest place at or above its
// own where it covers none of them, whatever order the others were shown in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/Reward/CoinCanvas.h"

namespace {

using Kestrow::Reward::CoinCanvas;
using engine::Vec2;

Kestrow::Reward::CoinCanvas& Popup(engine::Scene& scene, Vec2 at) {
  engine::GameObject& o = scene.CreateObject("popup");
  o.transform().SetPosition(at);
  auto& canvas = o.AddComponent<CoinCanvas>();
  canvas.footprint = {1.3f, 0.5f};
  return canvas;
}

TEST(CoinCanvas, ANewPopupSettlesOnTheLowestFreePlaceAtOrAboveItsOwn) {
  struct Case {
    std::vector<Vec2> shown;  // in the order they were shown
    float settles;            // the new popup starts at (0, 0)
    const char* why;
  };
  const Case cases[] = {
      {{}, 0, "alone it stays"},
      {{{1.3f, 0}, {-1.3f, 0.1f}}, 0, "popups a whole footprint to the side are not in the way"},
      {{{0, -0.5f}, {0, -2}}, 0, "popups wholly below are not in the way"},
      {{{0.2f, 0.1f}}, 0.6f, "one in the way: just above it"},
      {{{0, 1}, {0, 0.5f}, {0, 0}}, 1.5f, "a column shown from the top down is climbed all the way"},
      {{{0, 1.5f}, {0, 0.2f}}, 0.7f, "a gap wide enough between two is taken"},
      {{{0, 1.1f}, {0, 0.2f}}, 1.6f, "a gap too narrow is passed over"},
      {{{0.5f, 0.3f}, {-0.5f, 0.6f}, {0, 1.4f}}, 1.9f, "popups half to each side stack too"},
  };
  for (const Case& c : cases) {
    engine::Scene scene;
    for (Vec2 at : c.shown) Popup(scene, at);
    CoinCanvas& fresh = Popup(scene, {0, 0});
    fresh.StackAboveOthers();
    EXPECT_FLOAT_EQ(fresh.transform().position().y, c.settles) << c.why;
    EXPECT_FLOAT_EQ(fresh.transform().position().x, 0) << c.why;
  }
}

// Popups come and go in any order (each leaves when hidden); a new one still finds exactly the
// shown popups a look at all of them would find.
TEST(CoinCanvas, ANewPopupSeesExactlyTheShownOnesWhateverLeftBefore) {
  engine::Scene scene;
  engine::RandomSource random(11);
  std::vector<CoinCanvas*> shown;
  for (int round = 0; round < 300; ++round) {
    if (!shown.empty() && random.Range(0, 3) == 0) {
      size_t leaving = size_t(random.Range(0, int(shown.size())));
      shown[leaving]->gameObject().SetActive(false);
      shown.erase(shown.begin() + long(leaving));
    }
    const Vec2 start{random.Range(-6.0f, 6.0f), random.Range(-1.0f, 1.0f)};
    // Where a look at every shown popup settles it, as StackAboveOthers describes.
    std::vector<float> inWay;
    for (const CoinCanvas* other : shown) {
      Vec2 there = other->transform().position();
      if (std::fabs(there.x - start.x) < 1.3f && there.y > start.y - 0.5f) inWay.push_back(there.y);
    }
    std::sort(inWay.begin(), inWay.end());
    float expected = start.y;
    for (float y : inWay)
      if (std::fabs(y - expected) < 0.5f) expected = y + 0.5f;

    CoinCanvas& fresh = Popup(scene, start);
    fresh.StackAboveOthers();
    ASSERT_FLOAT_EQ(fresh.transform().position().y, expected) << "round " << round;
    shown.push_back(&fresh);
  }
}

}  // namespace
