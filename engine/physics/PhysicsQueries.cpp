// PhysicsWorld's queries: overlaps, points, rays and touching tests.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/ColliderTrees.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// The smallest extent a query shape may have: Box2D polygons need some area.
constexpr float kMinQueryExtent = 1e-4f;

}  // namespace

// Walks the trees along the ray itself: Box2D's own polygon ray test ignores the polygon
// radius, which for a capsule is its rounded outline.
class PhysicsWorld::RayCollector {
 public:
  explicit RayCollector(const ColliderTrees& trees) : trees_(trees) {}

  float operator()(const b2RayCastInput& input, int slot) {
    const ColliderProxy& proxy = trees_[slot];
    Collider2D* c = proxy.collider;
    const b2Shape& shape = proxy.Shape();
    const b2Transform& xf = proxy.Transform();
    b2RayCastOutput out;
    bool hit = c->kind_ == ColliderKind::Capsule && shape.GetType() == b2Shape::e_polygon
                   ? RayCastRoundedPolygon(static_cast<const b2PolygonShape&>(shape), shape.m_radius, xf, input, &out)
                   : shape.RayCast(&out, input, xf, 0);
    if (!hit) return input.maxFraction;
    // Nearest first; at equal distance the query order decides, as everywhere.
    bool better = !best || out.fraction < fraction ||
                  (out.fraction == fraction && (c->order_ < best->order_ || (c->order_ == best->order_ && c->id_ < best->id_)));
    if (better) {
      best = c;
      fraction = out.fraction;
      normal = out.normal;
    }
    return out.fraction;
  }

  Collider2D* best = nullptr;
  float fraction = 1;
  b2Vec2 normal{0, 0};

 private:
  const ColliderTrees& trees_;
};

void PhysicsWorld::QueryShape(const b2Shape& shape, const b2Transform& xf, const b2AABB& bounds, uint32_t layerMask,
                              ColliderFilter accept, const void* context) {
  candidates_.clear();
  // PrepareQuery has just filed every collider under its object's layer: looking only into
  // the trees of the mask's layers is the whole mask test.
  trees_->Query(bounds, layerMask, candidates_);
  sorted_.clear();
  const bool circle = shape.GetType() == b2Shape::e_circle;
  const b2Vec2 center = circle ? b2Mul(xf, static_cast<const b2CircleShape&>(shape).m_p) : b2Vec2(0, 0);
  for (int slot : candidates_) {
    const ColliderProxy& p = (*trees_)[slot];
    Collider2D* c = p.collider;
    if (!BoundsNear(p.bounds, bounds)) continue;
    if (accept && !accept(*c, context)) continue;
    bool hit = circle ? CircleOverlaps(center, shape.m_radius, p.Shape(), p.outline, p.Transform())
                      : ShapesOverlap(p.Shape(), p.outline, p.Transform(), shape, shape.m_radius, xf);
    if (hit) sorted_.push_back({p.order, p.id, c});
  }
}

void PhysicsWorld::CollectAtPoint(Vec2 point, uint32_t layerMask) {
  b2Vec2 p = ToB2(point);
  b2AABB bounds;
  bounds.lowerBound = p - b2Vec2(kMinQueryExtent, kMinQueryExtent);
  bounds.upperBound = p + b2Vec2(kMinQueryExtent, kMinQueryExtent);
  candidates_.clear();
  trees_->Query(bounds, layerMask, candidates_);
  sorted_.clear();
  for (int slot : candidates_) {
    const ColliderProxy& proxy = (*trees_)[slot];
    Collider2D* c = proxy.collider;
    if (!BoundsNear(proxy.bounds, bounds)) continue;
    if (CircleOverlaps(p, 0, proxy.Shape(), proxy.outline, proxy.Transform()))
      sorted_.push_back({proxy.order, proxy.id, c});
  }
  std::sort(sorted_.begin(), sorted_.end(),
            [](const SortedHit& a, const SortedHit& b) { return a.order != b.order ? a.order < b.order : a.id < b.id; });
}

void PhysicsWorld::FinishHits(std::vector<ColliderHit>& out) {
  std::sort(sorted_.begin(), sorted_.end(),
            [](const SortedHit& a, const SortedHit& b) { return a.order != b.order ? a.order < b.order : a.id < b.id; });
  out.clear();
  for (const SortedHit& h : sorted_) out.push_back({h.collider, h.collider->kind_, &h.collider->gameObject()});
}

void PhysicsWorld::OverlapCircle(Vec2 center, float radius, std::vector<ColliderHit>& out, uint32_t layerMask) {
  OverlapCircle(center, radius, out, layerMask, nullptr, nullptr);
}

void PhysicsWorld::OverlapCircle(Vec2 center, float radius, std::vector<ColliderHit>& out, uint32_t layerMask,
                                 ColliderFilter accept, const void* context) {
  PrepareQuery();
  b2CircleShape circle;
  circle.m_p = ToB2(center);
  circle.m_radius = std::max(std::fabs(radius), kMinQueryExtent);
  b2Transform identity;
  identity.SetIdentity();
  b2AABB bounds;
  circle.ComputeAABB(&bounds, identity, 0);
  QueryShape(circle, identity, bounds, layerMask, accept, context);
  FinishHits(out);
}

void PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, std::vector<ColliderHit>& out,
                              uint32_t layerMask) {
  OverlapBox(center, size, angleDegrees, out, layerMask, nullptr, nullptr);
}

void PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, std::vector<ColliderHit>& out,
                              uint32_t layerMask, ColliderFilter accept, const void* context) {
  PrepareQuery();
  b2PolygonShape box;
  box.SetAsBox(std::max(0.5f * std::fabs(size.x), kMinQueryExtent), std::max(0.5f * std::fabs(size.y), kMinQueryExtent));
  box.m_radius = 0;  // the query box is exactly the box asked for
  b2Transform xf(ToB2(center), b2Rot(angleDegrees * kDegToRad));
  b2AABB bounds;
  box.ComputeAABB(&bounds, xf, 0);
  QueryShape(box, xf, bounds, layerMask, accept, context);
  FinishHits(out);
}

void PhysicsWorld::OverlapPoint(Vec2 point, std::vector<ColliderHit>& out, uint32_t layerMask) {
  PrepareQuery();
  CollectAtPoint(point, layerMask);
  FinishHits(out);
}

std::vector<ColliderHit> PhysicsWorld::OverlapCircle(Vec2 center, float radius, uint32_t layerMask) {
  std::vector<ColliderHit> out;
  OverlapCircle(center, radius, out, layerMask);
  return out;
}

std::vector<ColliderHit> PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask) {
  std::vector<ColliderHit> out;
  OverlapBox(center, size, angleDegrees, out, layerMask);
  return out;
}

std::vector<ColliderHit> PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask) {
  std::vector<ColliderHit> out;
  OverlapPoint(point, out, layerMask);
  return out;
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  PrepareQuery();
  auto hitAt = [](Collider2D& c, Vec2 point, Vec2 normal, float along) {
    RaycastHit2D hit;
    hit.collider = &c;
    hit.kind = c.kind();
    hit.owner = &c.gameObject();
    hit.point = point;
    hit.normal = normal;
    hit.distance = along;
    return hit;
  };
  // A ray that starts inside a collider hits it where it starts; with no length at all,
  // that is the whole cast ("what is under the finger").
  CollectAtPoint(origin, layerMask);
  if (!sorted_.empty()) return hitAt(*sorted_.front().collider, origin, {}, 0);
  float length = direction.Length();
  if (!(length > 0) || !(distance > 0) || !std::isfinite(length)) return std::nullopt;
  float reach = std::isfinite(distance) ? distance : 1e6f;
  Vec2 end = origin + direction * (reach / length);
  RayCollector collector(*trees_);
  b2RayCastInput input;
  input.p1 = ToB2(origin);
  input.p2 = ToB2(end);
  input.maxFraction = 1;
  trees_->RayCast(input, layerMask, collector);
  if (!collector.best) return std::nullopt;
  Vec2 point = origin + (end - origin) * collector.fraction;
  return hitAt(*collector.best, point, FromB2(collector.normal), collector.fraction * reach);
}

bool PhysicsWorld::IsTouching(const Collider2D& a, const Collider2D& b) {
  if (a.world_ != this || b.world_ != this) return false;
  // Only these two have to be where their objects are: an effect asks this of every enemy
  // it holds in every frame, in between the moves of the whole crowd.
  PreparePair(a, b);
  if (!trees_->Has(a.slot_) || !trees_->Has(b.slot_)) return false;
  if (!PairMeets(a, b)) return false;
  // The shapes as Box2D sees them (solid boxes with their skin), like the contacts.
  const ColliderProxy& pa = (*trees_)[a.slot_];
  const ColliderProxy& pb = (*trees_)[b.slot_];
  return ShapesOverlap(pa.Shape(), pa.Shape().m_radius, pa.Transform(), pb.Shape(), pb.Shape().m_radius,
                       pb.Transform());
}

bool PhysicsWorld::Contains(const Collider2D& c, Vec2 worldPoint) {
  if (c.world_ != this) return false;
  PreparePair(c, c);
  if (!trees_->Has(c.slot_)) return false;
  const ColliderProxy& p = (*trees_)[c.slot_];
  return CircleOverlaps(ToB2(worldPoint), 0, p.Shape(), p.outline, p.Transform());
}

}  // namespace engine
