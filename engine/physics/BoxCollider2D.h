#pragma once
// A rectangle of `size` (local units) centred on `offset`, turned with its object.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
 public:
  static void DeclareFields(Fields<BoxCollider2D>& f);

  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  ColliderKind kind() const override { return ColliderKind::Box; }

 protected:
  void MakeShape(const ShapeFrame& frame, ColliderShape& out) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
