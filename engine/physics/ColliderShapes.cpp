#include "engine/physics/ColliderShapes.h"


namespace engine {

namespace {
// Box2D refuses degenerate polygons: a zero-sized box still gets a sliver, so it can be
// queried and touched instead of silently vanishing. Also the half-width of a capsule's core.
constexpr float kSliver = 0.5f * b2_linearSlop;
// b2TestOverlap's threshold: shapes that exactly touch count as overlapping.
constexpr float kTouch = 10.0f * b2_epsilon;
// How far the cheap measures below must be from the touching threshold to decide by
// themselves. Box2D's distance is exact to float rounding (about 1e-6 on this field); this
// margin is a hundred times that, so whatever a cheap measure decides, the distance decides
// the same.
constexpr float kSureMargin = 1e-4f;

// The decision by a measured distance of two cores, shared by the cheap tests.
int DecideByDistance2(float distance2, float reach) {
  const float beyond = reach + kSureMargin, within = reach - kSureMargin;
  if (distance2 > beyond * beyond) return 0;
  if (within > 0 && distance2 < within * within) return 1;
  return -1;
}
}  // namespace

void ColliderShape::SetBox(Vec2 center, Vec2 halfExtents, float angle) {
  polygon.SetAsBox(std::max(halfExtents.x, kSliver), std::max(halfExtents.y, kSliver), ToB2(center), angle);
  shape = &polygon;
}

void ColliderShape::SetCircle(Vec2 center, float radius) {
  circle.m_p = ToB2(center);
  circle.m_radius = std::max(radius, kSliver);
  shape = &circle;
}

void ColliderShape::SetCapsule(Vec2 center, float halfSegment, float radius, float angle, bool vertical) {
  // The core is kSliver wide and kSliver longer at each end, and the rounding is kSliver
  // smaller, so the outline spans exactly radius across and halfSegment + radius along.
  radius = std::max(radius, 2 * kSliver);
  float along = halfSegment + kSliver;
  polygon.SetAsBox(vertical ? kSliver : along, vertical ? along : kSliver, ToB2(center), angle);
  polygon.m_radius = radius - kSliver;
  shape = &polygon;
}

namespace {

// The distance from a point (in the polygon's own space) to the polygon, 0 inside it: the
// side the point is farthest out of decides, or one of that side's corners when the point
// lies beyond its ends, as in Box2D's polygon-circle contact.
float PointToPolygon(b2Vec2 local, const b2PolygonShape& p) {
  int32 face = 0;
  float separation = -b2_maxFloat;
  for (int32 i = 0; i < p.m_count; ++i) {
    float si = b2Dot(p.m_normals[i], local - p.m_vertices[i]);
    if (si > separation) {
      separation = si;
      face = i;
    }
  }
  if (separation <= 0) return 0;  // inside the core
  b2Vec2 v1 = p.m_vertices[face];
  b2Vec2 v2 = p.m_vertices[face + 1 < p.m_count ? face + 1 : 0];
  if (b2Dot(local - v1, v2 - v1) <= 0) return b2Distance(local, v1);
  if (b2Dot(local - v2, v1 - v2) <= 0) return b2Distance(local, v2);
  return separation;  // within the side's reach, between its corners
}

// A polygon's corners and side normals in world space.
struct WorldCore {
  b2Vec2 points[b2_maxPolygonVertices];
  b2Vec2 normals[b2_maxPolygonVertices];
  int32 count = 0;

  WorldCore(const b2PolygonShape& p, const b2Transform& xf) : count(p.m_count) {
    for (int32 i = 0; i < count; ++i) {
      points[i] = b2Mul(xf, p.m_vertices[i]);
      normals[i] = b2Mul(xf.q, p.m_normals[i]);
    }
  }
};

// The largest gap between the two cores along the side normals of `a`: at most their true
// distance, and below zero along every normal of both exactly when the cores overlap.
float SideSeparation(const WorldCore& a, const WorldCore& b) {
  float widest = -b2_maxFloat;
  for (int32 i = 0; i < a.count; ++i) {
    float nearest = b2_maxFloat;
    for (int32 j = 0; j < b.count; ++j) nearest = std::min(nearest, b2Dot(a.normals[i], b.points[j] - a.points[i]));
    widest = std::max(widest, nearest);
  }
  return widest;
}


// 1: the shapes overlap (with their radii), 0: they do not, -1: too close to tell here. Most
// pairs the contacts and queries test are deep inside each other (a crowd at the tower, a
// shot in a body, walkers inside a hazard's circle) or clearly apart, and these measures
// cost far less than the distance.
int OverlapWithoutDistance(const b2Shape& a, float radiusA, const b2Transform& xa, const b2Shape& b, float radiusB,
                           const b2Transform& xb, Likely likely) {
  const float reach = radiusA + radiusB;
  const bool polygonA = a.GetType() == b2Shape::e_polygon;
  const bool polygonB = b.GetType() == b2Shape::e_polygon;
  if (!polygonA || !polygonB) {
    // A point against a point or a polygon: the distance of the cores is exact here.
    auto centre = [](const b2Shape& s, const b2Transform& xf) {
      return b2Mul(xf, static_cast<const b2CircleShape&>(s).m_p);
    };
    float d = !polygonA && !polygonB ? b2Distance(centre(a, xa), centre(b, xb))
              : polygonA ? PointToPolygon(b2MulT(xa, centre(b, xb)), static_cast<const b2PolygonShape&>(a))
                         : PointToPolygon(b2MulT(xb, centre(a, xa)), static_cast<const b2PolygonShape&>(b));
    if (d > reach + kSureMargin) return 0;
    if (d < reach - kSureMargin) return 1;
    return -1;
  }
  // Two polygons. A corner of either core is a point of it, so its distance to the other core
  // (PointToPolygon measures to a point of the outline, or 0 inside) is never below the
  // distance of the cores: a corner well within reach settles it as overlapping.
  const auto& pa = static_cast<const b2PolygonShape&>(a);
  const auto& pb = static_cast<const b2PolygonShape&>(b);
  auto cornerWithinReach = [&] {
    const b2Transform aInB = b2MulT(xb, xa), bInA = b2MulT(xa, xb);
    for (int32 i = 0; i < std::max(pa.m_count, pb.m_count); ++i) {
      if (i < pa.m_count && PointToPolygon(b2Mul(aInB, pa.m_vertices[i]), pb) < reach - kSureMargin) return true;
      if (i < pb.m_count && PointToPolygon(b2Mul(bInA, pb.m_vertices[i]), pa) < reach - kSureMargin) return true;
    }
    return false;
  };
  // Most pairs of a crowd overlap, and most often the first corner tried shows it.
  if (likely == Likely::Overlap && cornerWithinReach()) return 1;
  // The largest gap along a side normal of either never exceeds the distance of the cores,
  // and is below zero along all of them exactly when the cores overlap.
  const WorldCore ca(pa, xa), cb(pb, xb);
  float separation = std::max(SideSeparation(ca, cb), SideSeparation(cb, ca));
  if (separation > reach + kSureMargin) return 0;
  if (separation < -kSureMargin) return 1;
  // Cores apart or barely crossing, with rounded outlines that may meet (two walkers' capsules
  // side by side): the corners again, unless they were tried.
  if (likely != Likely::Overlap && cornerWithinReach()) return 1;
  return -1;
}

}  // namespace

bool ShapesOverlap(const b2Shape& a, float radiusA, const b2Transform& xa, const b2Shape& b, float radiusB,
                   const b2Transform& xb, Likely likely) {
  if (int sure = OverlapWithoutDistance(a, radiusA, xa, b, radiusB, xb, likely); sure >= 0) return sure == 1;
  b2DistanceInput input;
  input.proxyA.Set(&a, 0);
  input.proxyB.Set(&b, 0);
  input.proxyA.m_radius = radiusA;
  input.proxyB.m_radius = radiusB;
  input.transformA = xa;
  input.transformB = xb;
  input.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return output.distance < kTouch;
}

bool UprightCore(const b2Shape& s, b2Vec2* middle, b2Vec2* half) {
  if (s.GetType() == b2Shape::e_circle) {
    *middle = static_cast<const b2CircleShape&>(s).m_p;
    *half = b2Vec2(0, 0);
    return true;
  }
  if (s.GetType() != b2Shape::e_polygon) return false;
  const auto& p = static_cast<const b2PolygonShape&>(s);
  if (p.m_count != 4) return false;
  // SetAsBox's corners, counter-clockwise from the lower left, when the box was not turned.
  const b2Vec2* v = p.m_vertices;
  if (v[0].y != v[1].y || v[2].y != v[3].y || v[0].x != v[3].x || v[1].x != v[2].x) return false;
  *middle = 0.5f * (v[0] + v[2]);
  *half = 0.5f * (v[2] - v[0]);
  return half->x >= 0 && half->y >= 0;
}

int UprightCoresOverlap(b2Vec2 middleA, b2Vec2 halfA, float radiusA, b2Vec2 middleB, b2Vec2 halfB, float radiusB) {
  const float gapX = std::max(0.0f, std::fabs(middleA.x - middleB.x) - (halfA.x + halfB.x));
  const float gapY = std::max(0.0f, std::fabs(middleA.y - middleB.y) - (halfA.y + halfB.y));
  return DecideByDistance2(gapX * gapX + gapY * gapY, radiusA + radiusB);
}

namespace {

// The squared distance from a point to a box core (0 inside).
float PointToBoxCore2(b2Vec2 point, const BoxCore& box) {
  const b2Vec2 d = point - box.middle;
  const float gapA = std::max(0.0f, std::fabs(b2Dot(d, box.axisA)) - box.halfA);
  const float gapB = std::max(0.0f, std::fabs(b2Dot(d, box.axisB)) - box.halfB);
  return gapA * gapA + gapB * gapB;
}

// Whether the two box cores lie apart along the normal `n` (of unit length).
bool ApartAlong(b2Vec2 n, const BoxCore& a, const BoxCore& b) {
  auto extent = [n](const BoxCore& c) {
    return std::fabs(b2Dot(c.axisA, n)) * c.halfA + std::fabs(b2Dot(c.axisB, n)) * c.halfB;
  };
  return std::fabs(b2Dot(b.middle - a.middle, n)) > extent(a) + extent(b);
}

}  // namespace

bool BoxCoreOf(const b2Shape& s, BoxCore* core) {
  if (s.GetType() != b2Shape::e_polygon) return false;
  const auto& p = static_cast<const b2PolygonShape&>(s);
  if (p.m_count != 4) return false;
  const b2Vec2* v = p.m_vertices;
  const b2Vec2 sideA = v[1] - v[0], sideB = v[3] - v[0];
  const float lengthA = sideA.Length(), lengthB = sideB.Length();
  if (!(lengthA > 0) || !(lengthB > 0)) return false;
  // A rectangle, up to rounding: opposite corners halve each other, and the sides meet square
  // (closely enough that a wall of 100 is off by far less than the margin of the decisions).
  const b2Vec2 skew = (v[0] + v[2]) - (v[1] + v[3]);
  float extent = 1;
  for (int i = 0; i < 4; ++i) extent = std::max({extent, std::fabs(v[i].x), std::fabs(v[i].y)});
  if (std::fabs(skew.x) + std::fabs(skew.y) >= 4e-6f * extent) return false;
  if (std::fabs(b2Dot(sideA, sideB)) > 2e-6f * lengthA * lengthB) return false;
  core->middle = 0.5f * (v[0] + v[2]);
  core->axisA = (1 / lengthA) * sideA;
  core->axisB = (1 / lengthB) * sideB;
  core->halfA = 0.5f * lengthA;
  core->halfB = 0.5f * lengthB;
  return true;
}

int BoxCoresOverlap(const BoxCore& a, float radiusA, const BoxCore& b, float radiusB) {
  const float reach = radiusA + radiusB;
  // Most pairs of a crowd lie deep in each other: the middle of either core is one of its
  // points, never nearer the other core than the cores are to each other.
  const float within = reach - kSureMargin;
  if (within > 0 && (PointToBoxCore2(a.middle, b) < within * within || PointToBoxCore2(b.middle, a) < within * within))
    return 1;
  // Two rectangles overlap unless one of their four side normals parts them; parted, their
  // distance is that of a corner of one to the other.
  if (!ApartAlong(a.axisA, a, b) && !ApartAlong(a.axisB, a, b) && !ApartAlong(b.axisA, a, b) &&
      !ApartAlong(b.axisB, a, b))
    return DecideByDistance2(0, reach);
  float nearest2 = b2_maxFloat;
  for (int side = 0; side < 2; ++side) {
    const BoxCore& from = side == 0 ? a : b;
    const BoxCore& to = side == 0 ? b : a;
    const b2Vec2 alongA = from.halfA * from.axisA, alongB = from.halfB * from.axisB;
    for (int corner = 0; corner < 4; ++corner) {
      const b2Vec2 c = from.middle + ((corner & 1) ? alongA : -alongA) + ((corner & 2) ? alongB : -alongB);
      nearest2 = std::min(nearest2, PointToBoxCore2(c, to));
    }
  }
  return DecideByDistance2(nearest2, reach);
}

bool CircleOverlaps(b2Vec2 center, float circleRadius, const b2Shape& s, float radius, const b2Transform& xf) {
  float reach = circleRadius + radius;
  if (s.GetType() == b2Shape::e_circle) {
    const auto& c = static_cast<const b2CircleShape&>(s);
    return b2Distance(b2Mul(xf, c.m_p), center) < reach + kTouch;
  }
  return PointToPolygon(b2MulT(xf, center), static_cast<const b2PolygonShape&>(s)) < reach + kTouch;
}

bool RayCastRoundedPolygon(const b2PolygonShape& polygon, float radius, const b2Transform& xf,
                           const b2RayCastInput& input, b2RayCastOutput* output) {
  // The rounded outline is the union of every edge pushed out by the radius and a circle
  // of that radius at every corner; the nearest entry into any of them is the hit.
  b2Vec2 p1 = b2MulT(xf.q, input.p1 - xf.p);
  b2Vec2 d = b2MulT(xf.q, input.p2 - xf.p) - p1;
  float rr = b2Dot(d, d);
  if (rr < b2_epsilon) return false;
  float best = input.maxFraction;
  b2Vec2 normal(0, 0);
  bool found = false;
  for (int32 i = 0; i < polygon.m_count; ++i) {
    b2Vec2 v = polygon.m_vertices[i];
    b2Vec2 s = p1 - v;
    float b = b2Dot(s, s) - radius * radius;
    float c = b2Dot(s, d);
    float sigma = c * c - rr * b;
    if (sigma >= 0) {
      float t = -(c + std::sqrt(sigma)) / rr;
      if (t >= 0 && t <= best) {
        best = t;
        normal = s + t * d;
        normal.Normalize();
        found = true;
      }
    }
    b2Vec2 n = polygon.m_normals[i];
    float denominator = b2Dot(n, d);
    if (denominator >= 0) continue;  // leaving or along this side
    b2Vec2 w = polygon.m_vertices[i + 1 < polygon.m_count ? i + 1 : 0];
    b2Vec2 onSide = v + radius * n;
    float t = b2Dot(n, onSide - p1) / denominator;
    if (t < 0 || t > best) continue;
    b2Vec2 q = p1 + t * d;
    b2Vec2 e = w - v;
    float u = b2Dot(q - onSide, e);
    if (u < 0 || u > b2Dot(e, e)) continue;
    best = t;
    normal = n;
    found = true;
  }
  if (!found) return false;
  output->fraction = best;
  output->normal = b2Mul(xf.q, normal);
  return true;
}

}  // namespace engine
