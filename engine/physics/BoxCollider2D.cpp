/*
 * Describes a box collider's shape from its size and offset, and reports when the size changes.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/ColliderShapes.h"

namespace engine {

void BoxCollider2D::DeclareFields(Fields<BoxCollider2D>& f) {
  f.Inherit<Collider2D>();
  f.Add("size", &BoxCollider2D::size_);
}

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::MakeShape(const ShapeFrame& frame, ColliderShape& out) const {
  // SetBox gets half the size: 2 by 1, unscaled, becomes 1 by 0.5.
  out.SetBox(frame.Apply(offset()), frame.Size(size_) * 0.5f, frame.angle);
}

}  // namespace engine
