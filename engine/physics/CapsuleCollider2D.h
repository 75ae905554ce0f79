#pragma once
// A capsule of `size` (local units) around `offset`: for Vertical, a rectangle
// size.x wide with half circles of diameter size.x on top and bottom, size.y tall in
// all (Horizontal swaps the axes). When size.y is not longer than size.x (Vertical) the
// capsule is a circle of diameter size.x.
//
// Built as one Box2D polygon rounded by the capsule's radius (see ColliderShapes.h).
#include <cstdint>
#include <utility>

#include "engine/core/Enum.h"
#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D : uint8_t { Vertical, Horizontal };

template <>
struct EnumTraits<CapsuleDirection2D> {
  static constexpr std::pair<std::string_view, CapsuleDirection2D> values[] = {
      {"Vertical", CapsuleDirection2D::Vertical}, {"Horizontal", CapsuleDirection2D::Horizontal}};
};

class CapsuleCollider2D final : public Collider2D {
 public:
  static void DeclareFields(Fields<CapsuleCollider2D>& f);

  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D direction);
  ColliderKind kind() const override { return ColliderKind::Capsule; }

 protected:
  void MakeShape(const ShapeFrame& frame, ColliderShape& out) const override;

 private:
  Vec2 size_{0.5f, 1};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
