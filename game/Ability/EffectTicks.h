#pragma once
// The timed effects run in ticks of 0.1 s and count them in floats (time x 10). A float such as
// 0.3f x 10 lands a hair above 3 and would buy a fourth tick; a count that is whole up to float
// noise is taken as whole, a genuine fraction still earns its last partial tick.
#include <cmath>

namespace Kestrow::Ability {

constexpr float kEffectTick = 0.1f;  // seconds

inline int TickCount(float count) {
  if (!(count > 0)) return 0;
  return int(std::ceil(count - 1e-3f));
}

}  // namespace Kestrow::Ability
