#pragma once
// An axis-aligned rectangle: x, y is the corner with the smallest coordinates. In screen
// pixels that is the top-left corner (y grows downwards); in canvas units, the bottom-left.
#include "engine/core/Math.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges count as inside, so a touch exactly on a button's border still presses it.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool Overlaps(const Rect& o) const {
    return x <= o.x + o.width && o.x <= x + width && y <= o.y + o.height && o.y <= y + height;
  }
  constexpr bool operator==(const Rect&) const = default;

  static constexpr Rect FromMinMax(Vec2 a, Vec2 b) {
    float x0 = a.x < b.x ? a.x : b.x, x1 = a.x < b.x ? b.x : a.x;
    float y0 = a.y < b.y ? a.y : b.y, y1 = a.y < b.y ? b.y : a.y;
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

}  // namespace engine
