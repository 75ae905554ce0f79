// Among thousands of proxies the trigger contacts are found through grids of the bigger side's
// bounds instead of sorted lists. Whichever is used, and however the proxies lie (one far off,
// a wall across the field, a crowd on one spot, bounds that meet exactly), the contacts must be
// those of testing every trigger against every collider: the same changes, in the same order,
// step by step. The trees are driven directly here, so that grids can be tried at small sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/physics/ColliderTrees.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/TriggerContacts.h"

namespace physicstest {
namespace {

struct Layout {
  const char* name;
  size_t gridFrom;  // from how many proxies a side is gridded
  float farOff;     // the share of proxies placed far away
  float walls;      // the share of very long boxes
  float heaped;     // the share dropped on one spot
};

class ColliderGridTest : public PhysicsScene {
 protected:
  std::mt19937 rng{17};
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  bool Chance(float p) { return Uniform(0, 1) < p; }
  // On a grid of 1/20 now and then: edges that meet exactly, at the slack of the bounds tests.
  float Coordinate(float lo, float hi) {
    float v = Uniform(lo, hi);
    return Chance(0.5f) ? std::round(v * 20) / 20 : v;
  }
};

TEST_F(ColliderGridTest, GridsAndListsReportWhatTheOneByOneSearchReports) {
  const Layout layouts[] = {
      {"lists", SIZE_MAX, 0, 0, 0},
      {"grids everywhere", 0, 0, 0, 0},
      {"grids, some far off", 0, 0.03f, 0, 0},
      {"grids across walls", 0, 0, 0.03f, 0},
      {"grids over a heap", 0, 0, 0, 0.3f},
      {"grids from 60", 60, 0.01f, 0.01f, 0.1f},
  };
  // Bodies to move with: one each for most proxies; a few share one (their colliders never meet).
  constexpr int kProxies = 260;
  std::vector<engine::Rigidbody2D*> bodies;
  for (int i = 0; i < kProxies; ++i) {
    engine::GameObject& o = Make("body" + std::to_string(i), {0, 0});
    bodies.push_back(&Body(o, i % 5 == 0 ? engine::RigidbodyType2D::Static : engine::RigidbodyType2D::Kinematic));
  }
  engine::Collider2D& marker = Box(Make("marker", {0, 0}), {1, 1});  // a proxy's "taken" mark
  engine::LayerMatrix layers;
  layers.SetIgnore(1, 1, true);
  layers.SetIgnore(1, 2, true);
  layers.SetIgnore(0, 2, true);

  for (const Layout& layout : layouts) {
    engine::ColliderTrees trees;
    trees.SetGridFrom(layout.gridFrom);
    engine::TriggerContacts fast, plain;
    uint64_t nextId = 1;
    auto place = [&](engine::ColliderProxy& p) {
      float x = Coordinate(-12, 12), y = Coordinate(-3, 3);
      if (Chance(layout.farOff)) x = Uniform(-1, 1) < 0 ? -4000 : 9000;
      if (Chance(layout.heaped)) x = 2, y = -1;
      p.xf.Set(b2Vec2(x, y), Chance(0.3f) ? Uniform(-3, 3) : 0);
    };
    auto add = [&](int slot) {
      engine::ColliderProxy p;
      p.collider = &marker;
      p.id = nextId++;
      p.order = p.id;
      p.trigger = Chance(0.8f);
      p.body = Chance(0.1f) ? nullptr : bodies[size_t(Chance(0.05f) ? 0 : slot)];
      const float size = Chance(0.1f) ? Uniform(2, 5) : Uniform(0.05f, 1.2f);
      const int shape = int(Uniform(0, 3));
      if (Chance(layout.walls)) {
        p.shape.SetBox({0, 0}, {40, 0.2f}, 0);
      } else if (shape == 0) {
        p.shape.SetBox({Uniform(-0.3f, 0.3f), 0}, {size / 2, size * Uniform(0.2f, 1)}, 0);
      } else if (shape == 1) {
        p.shape.SetCircle({Uniform(-0.3f, 0.3f), 0}, size / 2);
      } else {
        p.shape.SetCapsule({0, 0.5f}, size / 2, size / 3, 0, true);
      }
      p.kind = shape == 1 ? engine::ColliderKind::Circle
                          : shape == 2 ? engine::ColliderKind::Capsule : engine::ColliderKind::Box;
      place(p);
      trees.Add(slot, p, int(Uniform(0, 4)));
    };
    for (int slot = 0; slot < kProxies; ++slot) add(slot);

    size_t events = 0;
    for (int step = 0; step < 40; ++step) {
      for (int slot = 0; slot < kProxies; ++slot) {
        const float roll = Uniform(0, 1);
        if (!trees.Has(slot)) {
          if (roll < 0.3f) add(slot);
          continue;
        }
        engine::ColliderProxy& p = trees[slot];
        if (roll < 0.6f) {  // a stride
          p.xf.p += b2Vec2(Coordinate(-0.3f, 0.3f), Coordinate(-0.1f, 0.1f));
          trees.Refresh(slot);
        } else if (roll < 0.63f) {  // a jump
          place(p);
          trees.Refresh(slot);
        } else if (roll < 0.65f) {
          trees.SetLayer(slot, int(Uniform(0, 4)));
        } else if (roll < 0.68f) {
          trees.Remove(slot);
        }
      }
      fast.Begin();
      trees.CollectTouching(layers, fast);
      fast.Finish();
      plain.Begin();
      trees.CollectTouchingOneByOne(layers, plain);
      plain.Finish();
      const auto& got = fast.changes();
      const auto& expected = plain.changes();
      ASSERT_EQ(got.size(), expected.size()) << layout.name << " step " << step;
      for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].event, expected[i].event) << layout.name << " step " << step << " change " << i;
        ASSERT_TRUE(got[i].pair == expected[i].pair) << layout.name << " step " << step << " change " << i;
        ASSERT_EQ(got[i].pair.a.slot, expected[i].pair.a.slot) << layout.name << " step " << step;
        ASSERT_EQ(got[i].pair.b.slot, expected[i].pair.b.slot) << layout.name << " step " << step;
      }
      events += got.size();
    }
    // The script must keep contacts coming and going, or it compares nothing.
    EXPECT_GT(events, 2000u) << layout.name;
  }
}

}  // namespace
}  // namespace physicstest
