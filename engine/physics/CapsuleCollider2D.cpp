/*
 * Reduces a capsule's size and direction to a radius and a half segment, the form the shape
 * builder takes.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ColliderShapes.h"

namespace engine {

void CapsuleCollider2D::DeclareFields(Fields<CapsuleCollider2D>& f) {
  f.Inherit<Collider2D>();
  f.Add("size", &CapsuleCollider2D::size_);
  f.Add("direction", &CapsuleCollider2D::direction_);
}

void CapsuleCollider2D::SetSize(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
  direction_ = direction;
  ShapeChanged();
}

void CapsuleCollider2D::MakeShape(const ShapeFrame& frame, ColliderShape& out) const {
  Vec2 dims = frame.Size(size_);
  bool vertical = direction_ == CapsuleDirection2D::Vertical;
  float radius = 0.5f * (vertical ? dims.x : dims.y);
  // Half the straight part between the round ends. Vertical and unscaled, 0.5 by 1 gives radius
  // 0.25 and half segment 0.25; 2 by 1 would give -0.5, is clamped to 0 and becomes a circle.
  float halfSegment = std::max(0.0f, 0.5f * (vertical ? dims.y : dims.x) - radius);
  Vec2 center = frame.Apply(offset());
  if (halfSegment <= 0) out.SetCircle(center, radius);
  else out.SetCapsule(center, halfSegment, radius, frame.angle, vertical);
}

}  // namespace engine
