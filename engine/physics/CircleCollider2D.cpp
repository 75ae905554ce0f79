/*
 * Describes a circle collider's shape from its radius and offset, and reports radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ColliderShapes.h"

namespace engine {

void CircleCollider2D::DeclareFields(Fields<CircleCollider2D>& f) {
  f.Inherit<Collider2D>();
  f.Add("radius", &CircleCollider2D::radius_);
}

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::MakeShape(const ShapeFrame& frame, ColliderShape& out) const {
  // A circle cannot stretch, so the larger axis scale wins, sign ignored: radius 0.5 at scale (2,
  // -3) gives 1.5.
  float scale = std::max(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
  out.SetCircle(frame.Apply(offset()), std::fabs(radius_) * scale);
}

}  // namespace engine
