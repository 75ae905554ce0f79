#pragma once
// How prices, damage figures and coin amounts are shown: GetValueBasedOnUnit(v) immediately
// followed by MakeUnitTransformation(v). The point is a thousands separator, the letter names
// the thousands groups that were cut off: 1234567 shows as "1.235K".
#include <string>

namespace Kestrow::Utils {

std::string GetValueBasedOnUnit(double value);
std::string MakeUnitTransformation(double value);

}  // namespace Kestrow::Utils
