// The trigger contacts and the queries decide most pairs without Box2D's distance (deep
// inside each other, or clearly apart), and leave the close calls to it. Whatever they
// decide must be what the distance decides: these sweep one shape past another through
// the touching point, in steps far finer than the margin, at a few turns, and compare.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/ColliderShapes.h"

namespace {

using engine::ColliderShape;
using engine::Vec2;

struct ShapePair {
  const char* name;
  ColliderShape a, b;
};

ColliderShape Box(Vec2 half, float skin, Vec2 center = {}) {
  ColliderShape s;
  s.SetBox(center, half, 0);
  s.polygon.m_radius = skin;
  return s;
}
ColliderShape Circle(float radius, Vec2 center = {}) {
  ColliderShape s;
  s.SetCircle(center, radius);
  return s;
}
ColliderShape Capsule(float halfSegment, float radius) {
  ColliderShape s;
  s.SetCapsule({}, halfSegment, radius, 0, true);
  return s;
}

bool ByDistance(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
  return b2TestOverlap(&a, 0, &b, 0, xa, xb);
}

TEST(ShapeOverlap, DecidesEveryPairAsBoxTwoDsDistanceDoes) {
  const ShapePair pairs[] = {
      {"trigger box and solid box", Box({0.5f, 0.3f}, 0), Box({0.4f, 0.8f}, b2_polygonRadius)},
      {"two trigger boxes", Box({0.2f, 0.2f}, 0), Box({1.5f, 0.25f}, 0, {0.3f, 0.1f})},
      {"box and circle", Box({0.5f, 0.3f}, 0), Circle(0.7f, {0.1f, 0})},
      {"circle and circle", Circle(0.3f), Circle(1.2f)},
      {"capsule and box", Capsule(0.4f, 0.25f), Box({0.6f, 0.2f}, 0)},
      {"capsule and circle", Capsule(0.4f, 0.25f), Circle(0.5f)},
      {"two capsules", Capsule(0.4f, 0.25f), Capsule(0.9f, 0.6f)},
      {"solid box and capsule", Box({0.3f, 0.3f}, b2_polygonRadius), Capsule(0.2f, 0.45f)},
  };
  const float turns[] = {0, 0.3f, 0.785398f, 2.0f};
  const Vec2 directions[] = {{1, 0}, {0, 1}, {0.6f, 0.8f}, {-0.8f, 0.6f}};
  for (const ShapePair& pair : pairs) {
    for (int order = 0; order < 2; ++order) {
      const b2Shape& a = order == 0 ? *pair.a.shape : *pair.b.shape;
      const b2Shape& b = order == 0 ? *pair.b.shape : *pair.a.shape;
      for (float turnA : turns)
        for (float turnB : turns)
          for (Vec2 d : directions) {
            b2Transform xa(b2Vec2(3, -2), b2Rot(turnA));
            // Find roughly where the two touch along d, then sweep finely around that point.
            float touch = 0;
            for (float t = 0; t < 6; t += 0.01f) {
              b2Transform xb(xa.p + t * b2Vec2(d.x, d.y), b2Rot(turnB));
              if (!ByDistance(a, xa, b, xb)) break;
              touch = t;
            }
            int disagreements = 0;
            for (float t = touch - 0.02f; t < touch + 0.02f; t += 0.00002f) {
              b2Transform xb(xa.p + t * b2Vec2(d.x, d.y), b2Rot(turnB));
              bool expected = ByDistance(a, xa, b, xb);
              for (engine::Likely likely : {engine::Likely::Either, engine::Likely::Overlap})
                disagreements += engine::ShapesOverlap(a, a.m_radius, xa, b, b.m_radius, xb, likely) != expected;
            }
            // And far inside and far apart.
            for (float t : {0.0f, touch * 0.5f, touch + 0.5f, touch + 3.0f}) {
              b2Transform xb(xa.p + t * b2Vec2(d.x, d.y), b2Rot(turnB));
              for (engine::Likely likely : {engine::Likely::Either, engine::Likely::Overlap})
                disagreements +=
                    engine::ShapesOverlap(a, a.m_radius, xa, b, b.m_radius, xb, likely) != ByDistance(a, xa, b, xb);
            }
            EXPECT_EQ(disagreements, 0) << pair.name << " order " << order << " turns " << turnA << ", " << turnB
                                        << " along " << d.x << ", " << d.y;
          }
    }
  }
}

// Unturned circles, boxes and capsules are measured by the gaps of their upright cores. What
// that decides must be what the distance decides, through every touching point; and it must
// decide nearly everything, or the trigger contacts gain nothing from it.
TEST(ShapeOverlap, UprightCoresDecideAsBoxTwoDsDistanceDoes) {
  const ShapePair pairs[] = {
      {"feet box and capsule", Box({0.36f, 0.1f}, b2_polygonRadius, {0, 0.1f}), Capsule(0.05f, 0.42f)},
      {"circle and capsule", Circle(0.17f, {0.2f, 0}), Capsule(0.3f, 0.35f)},
      {"circle and box", Circle(0.5f), Box({0.6f, 0.2f}, 0, {-0.1f, 0.3f})},
      {"two circles", Circle(0.3f), Circle(1.6f, {0, 0.3f})},
      {"two boxes", Box({0.2f, 0.7f}, 0), Box({1.5f, 0.25f}, b2_polygonRadius, {0.3f, 0.1f})},
      {"two capsules", Capsule(0.4f, 0.25f), Capsule(0.9f, 0.6f)},
  };
  const Vec2 directions[] = {{1, 0}, {0, 1}, {0.6f, 0.8f}, {-0.8f, 0.6f}, {-0.3f, -0.954f}};
  for (const ShapePair& pair : pairs) {
    b2Vec2 middleA, halfA, middleB, halfB;
    ASSERT_TRUE(engine::UprightCore(*pair.a.shape, &middleA, &halfA)) << pair.name;
    ASSERT_TRUE(engine::UprightCore(*pair.b.shape, &middleB, &halfB)) << pair.name;
    const b2Shape& a = *pair.a.shape;
    const b2Shape& b = *pair.b.shape;
    for (Vec2 d : directions) {
      const b2Transform xa(b2Vec2(-4.3f, -3.5f), b2Rot(0));
      float touch = 0;
      for (float t = 0; t < 6; t += 0.01f) {
        if (!ByDistance(a, xa, b, b2Transform(xa.p + t * b2Vec2(d.x, d.y), b2Rot(0)))) break;
        touch = t;
      }
      int disagreements = 0, undecided = 0, tried = 0;
      auto compare = [&](float t) {
        const b2Transform xb(xa.p + t * b2Vec2(d.x, d.y), b2Rot(0));
        const int sure = engine::UprightCoresOverlap(b2Mul(xa, middleA), halfA, a.m_radius, b2Mul(xb, middleB),
                                                     halfB, b.m_radius);
        ++tried;
        if (sure < 0) ++undecided;
        else disagreements += (sure == 1) != ByDistance(a, xa, b, xb);
      };
      for (float t = touch - 0.02f; t < touch + 0.02f; t += 0.00002f) compare(t);
      for (float t = 0; t < touch + 2; t += 0.05f) compare(t);
      EXPECT_EQ(disagreements, 0) << pair.name << " along " << d.x << ", " << d.y;
      // Only the close calls go to the distance: 2e-4 of the 0.04 swept finely around the touch.
      EXPECT_LT(undecided, tried / 50) << pair.name << " along " << d.x << ", " << d.y;
    }
  }
  // A turned box is not upright.
  ColliderShape turned;
  turned.SetBox({0, 0}, {0.5f, 0.2f}, 0.3f);
  b2Vec2 middle, half;
  EXPECT_FALSE(engine::UprightCore(*turned.shape, &middle, &half));
}

}  // namespace
