#pragma once
// A circle of `radius` (local units) around `offset`. Under a non-uniform scale the
// radius follows the larger axis, so the circle always covers the scaled sprite.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
 public:
  static void DeclareFields(Fields<CircleCollider2D>& f);

  float radius() const { return radius_; }
  void SetRadius(float radius);
  ColliderKind kind() const override { return ColliderKind::Circle; }

 protected:
  void MakeShape(const ShapeFrame& frame, ColliderShape& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
