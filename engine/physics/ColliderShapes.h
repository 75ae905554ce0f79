#pragma once
// Internal to engine/physics: how a collider's authored shape becomes a Box2D shape, and
// the exact overlap, point and ray tests the queries share. Game code never includes this.
//
// Box2D gives every polygon a 0.01 "skin" (its radius) so stacked bodies stay stable;
// contacts keep it, queries ignore it. A capsule is one polygon too, a thin core rounded
// by the capsule's radius: there the radius is the outline itself, not a skin.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/ColliderHit.h"
#include "engine/physics/ShapeFrame.h"

namespace engine {

struct ColliderShape {
  b2PolygonShape polygon;
  b2CircleShape circle;
  const b2Shape* shape = nullptr;  // one of the two above

  ColliderShape() = default;
  ColliderShape(const ColliderShape& o) { *this = o; }
  // Copies only the shape in use (the other one was never set), and points at its own.
  ColliderShape& operator=(const ColliderShape& o) {
    if (o.shape == &o.circle) {
      circle = o.circle;
      shape = &circle;
    } else if (o.shape == &o.polygon) {
      polygon = o.polygon;
      shape = &polygon;
    } else {
      shape = nullptr;
    }
    return *this;
  }

  void SetBox(Vec2 center, Vec2 halfExtents, float angle);
  void SetCircle(Vec2 center, float radius);
  // halfSegment: from the centre to the centre of either rounded end, along the axis
  // (local y when vertical, x otherwise, turned by angle).
  void SetCapsule(Vec2 center, float halfSegment, float radius, float angle, bool vertical);
};

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// The part of a Box2D shape's radius that belongs to the outline: all of it for circles
// and capsules, none for boxes (theirs is only the skin).
inline float OutlineRadius(const b2Shape& s, ColliderKind kind) {
  return s.GetType() == b2Shape::e_polygon && kind != ColliderKind::Capsule ? 0.0f : s.m_radius;
}

// Overlap of two shapes, each counted with the given radius; touching counts. `likely` only
// orders the tests (the answer is the same): pairs that mostly overlap (trigger contacts in a
// crowd) are tried first by the test that shows an overlap soonest.
enum class Likely : uint8_t { Either, Overlap };
bool ShapesOverlap(const b2Shape& a, float radiusA, const b2Transform& xa, const b2Shape& b, float radiusB,
                   const b2Transform& xb, Likely likely = Likely::Either);
// Where the core is an upright box (a box built unturned; a circle's core is its centre, a
// box with no sides): its middle and half sides in the shape's own space. False for any other
// shape. While the pose does not turn the shape, the core stays upright in the world.
bool UprightCore(const b2Shape& s, b2Vec2* middle, b2Vec2* half);
// Overlap of two upright cores, each rounded by its radius, from their middles in one space:
// the distance is the gap along x and the gap along y. 1: they overlap (touching counts), 0:
// they do not, -1: too close to tell here (the distance decides).
int UprightCoresOverlap(b2Vec2 middleA, b2Vec2 halfA, float radiusA, b2Vec2 middleB, b2Vec2 halfB, float radiusB);
// A box's core (a capsule's too): its middle, its two sides' directions (at right angles, of
// unit length) and the half lengths along them.
struct BoxCore {
  b2Vec2 middle{0, 0}, axisA{1, 0}, axisB{0, 1};
  float halfA = 0, halfB = 0;

  BoxCore Moved(const b2Transform& xf) const {
    return {b2Mul(xf, middle), b2Mul(xf.q, axisA), b2Mul(xf.q, axisB), halfA, halfB};
  }
};
// The core of a polygon of four corners at right angles (every box and capsule of ours), in
// the shape's own space; false for anything else.
bool BoxCoreOf(const b2Shape& s, BoxCore* core);
// Overlap of two box cores turned any way, in one space, each rounded by its radius: 1, 0 or
// -1 as UprightCoresOverlap.
int BoxCoresOverlap(const BoxCore& a, float radiusA, const BoxCore& b, float radiusB);
// A circle (radius 0: a point) against a circle or convex polygon with outline radius
// `radius`: the common case of queries, without the general GJK.
bool CircleOverlaps(b2Vec2 center, float circleRadius, const b2Shape& s, float radius, const b2Transform& xf);
// Ray against a polygon rounded by `radius` (Box2D's own polygon ray ignores the radius).
bool RayCastRoundedPolygon(const b2PolygonShape& polygon, float radius, const b2Transform& xf,
                           const b2RayCastInput& input, b2RayCastOutput* output);

}  // namespace engine
