#pragma once
// How prices, damage figures and coin amounts are shown: GetValueBasedOnUnit(v) immediately
// followed by MakeUnitTransformation(v). The point is a thousands separator, the letter names
// the thousands groups that were cut off: 1234567 shows as "1.235K".
#include <cstdint>
#include <string>

namespace Kestrow::Utils {

std::string GetValueBasedOnUnit(double value);
std::string MakeUnitTransformation(double value);

// Saturates instead of overflowing: an amount beyond the 64-bit range reads as the largest
// one, which a display shows as its top figure. Not a number reads as none. The fraction is
// cut off; round first where the figure should round.
int64_t ClampToInt64(double v);

}  // namespace Kestrow::Utils
