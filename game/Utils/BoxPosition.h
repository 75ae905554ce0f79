#pragma once
#include "engine/core/Math.h"

namespace Kestrow::Utils {

// Where a dropped reward box is placed, in world units.
inline engine::Vec2 GetBoxPosition() { return {-1.8367f, 0}; }

}  // namespace Kestrow::Utils
