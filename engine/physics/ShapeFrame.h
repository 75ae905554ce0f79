#pragma once
// Where a collider's object sits in the space of the Box2D body that carries its fixtures:
// a point p of the object's local space lands at origin + rotate(p * scale, angle).
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct ShapeFrame {
  Vec2 origin;
  float angle = 0;   // radians
  Vec2 scale{1, 1};  // the object's lossy scale; sizes take its absolute value
  bool operator==(const ShapeFrame&) const = default;

  Vec2 Apply(Vec2 local) const {
    Vec2 scaled{local.x * scale.x, local.y * scale.y};
    if (angle == 0) return origin + scaled;
    float c = std::cos(angle), s = std::sin(angle);
    return origin + Vec2{scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c};
  }
  // Sizes never mirror.
  Vec2 Size(Vec2 local) const { return {std::fabs(local.x * scale.x), std::fabs(local.y * scale.y)}; }
};

}  // namespace engine
