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

// How a cheap test's decisions (1, 0, or -1: left to the distance) compare with the distance's
// as b moves from a's place along d, finely through the touching point and on beyond it.
struct Tally {
  int disagreements = 0, undecided = 0, tried = 0;
};
template <typename Decide>
Tally SweepThroughTouch(const b2Shape& a, const b2Transform& xa, const b2Shape& b, float turnB, Vec2 d,
                        Decide decide) {
  auto at = [&](float t) { return b2Transform(xa.p + t * b2Vec2(d.x, d.y), b2Rot(turnB)); };
  float touch = 0;
  for (float t = 0; t < 6 && ByDistance(a, xa, b, at(t)); t += 0.01f) touch = t;
  Tally tally;
  auto compare = [&](float t) {
    const b2Transform xb = at(t);
    const int sure = decide(xb);
    ++tally.tried;
    if (sure < 0) ++tally.undecided;
    else tally.disagreements += (sure == 1) != ByDistance(a, xa, b, xb);
  };
  for (float t = touch - 0.02f; t < touch + 0.02f; t += 0.00002f) compare(t);
  for (float t = 0; t < touch + 2; t += 0.05f) compare(t);
  return tally;
}

// Unturned circles, boxes and capsules are measured by the gaps of their upright cores, and
// any of them turned by their cores' corners and sides. What those decide must be what the
// distance decides, through every touching point; and they must decide nearly everything (all
// but 2e-4 of the 0.04 swept finely around the touch), or the trigger contacts gain nothing.
TEST(ShapeOverlap, CoresDecideAsBoxTwoDsDistanceDoes) {
  const ShapePair pairs[] = {
      {"feet box and capsule", Box({0.36f, 0.1f}, b2_polygonRadius, {0, 0.1f}), Capsule(0.05f, 0.42f)},
      {"circle and capsule", Circle(0.17f, {0.2f, 0}), Capsule(0.3f, 0.35f)},
      {"circle and box", Circle(0.5f), Box({0.6f, 0.2f}, 0, {-0.1f, 0.3f})},
      {"two circles", Circle(0.3f), Circle(1.6f, {0, 0.3f})},
      {"two boxes", Box({0.2f, 0.7f}, 0), Box({1.5f, 0.25f}, b2_polygonRadius, {0.3f, 0.1f})},
      {"two capsules", Capsule(0.4f, 0.25f), Capsule(0.9f, 0.6f)},
  };
  const float turns[] = {0, 0.3f, 0.785398f, 2.0f};
  const Vec2 directions[] = {{1, 0}, {0, 1}, {0.6f, 0.8f}, {-0.8f, 0.6f}, {-0.3f, -0.954f}};
  for (const ShapePair& pair : pairs) {
    const b2Shape& a = *pair.a.shape;
    const b2Shape& b = *pair.b.shape;
    b2Vec2 middleA, halfA, middleB, halfB;
    ASSERT_TRUE(engine::UprightCore(a, &middleA, &halfA)) << pair.name;
    ASSERT_TRUE(engine::UprightCore(b, &middleB, &halfB)) << pair.name;
    engine::BoxCore coreA, coreB;
    if (a.GetType() == b2Shape::e_circle) coreA.middle = middleA;
    else ASSERT_TRUE(engine::BoxCoreOf(a, &coreA)) << pair.name;
    if (b.GetType() == b2Shape::e_circle) coreB.middle = middleB;
    else ASSERT_TRUE(engine::BoxCoreOf(b, &coreB)) << pair.name;
    for (Vec2 d : directions) {
      const b2Transform still(b2Vec2(-4.3f, -3.5f), b2Rot(0));
      const Tally upright = SweepThroughTouch(a, still, b, 0, d, [&](const b2Transform& xb) {
        return engine::UprightCoresOverlap(b2Mul(still, middleA), halfA, a.m_radius, b2Mul(xb, middleB), halfB,
                                           b.m_radius);
      });
      EXPECT_EQ(upright.disagreements, 0) << pair.name << " upright along " << d.x << ", " << d.y;
      EXPECT_LT(upright.undecided, upright.tried / 50) << pair.name << " upright along " << d.x << ", " << d.y;
      for (float turnA : turns)
        for (float turnB : turns) {
          const b2Transform xa(b2Vec2(3, -2), b2Rot(turnA));
          const Tally turned = SweepThroughTouch(a, xa, b, turnB, d, [&](const b2Transform& xb) {
            return engine::BoxCoresOverlap(coreA.Moved(xa), a.m_radius, coreB.Moved(xb), b.m_radius);
          });
          EXPECT_EQ(turned.disagreements, 0)
              << pair.name << " turns " << turnA << ", " << turnB << " along " << d.x << ", " << d.y;
          EXPECT_LT(turned.undecided, turned.tried / 50)
              << pair.name << " turns " << turnA << ", " << turnB << " along " << d.x << ", " << d.y;
        }
    }
  }
  // Neither a turned box (for the upright measure) nor a polygon of other corners is taken.
  ColliderShape turned;
  turned.SetBox({0, 0}, {0.5f, 0.2f}, 0.3f);
  b2Vec2 middle, half;
  EXPECT_FALSE(engine::UprightCore(*turned.shape, &middle, &half));
  ColliderShape triangle;
  const b2Vec2 corners[] = {{0, 0}, {1, 0}, {0, 1}};
  triangle.polygon.Set(corners, 3);
  triangle.shape = &triangle.polygon;
  engine::BoxCore core;
  EXPECT_FALSE(engine::BoxCoreOf(*triangle.shape, &core));
  EXPECT_FALSE(engine::UprightCore(*triangle.shape, &middle, &half));
}

}  // namespace
