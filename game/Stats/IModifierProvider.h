#pragma once
// Implemented by components that change the table stats of the character they sit on.
// BaseStats asks every provider on its object, on every query: additive values are summed
// onto the table value first, then the summed percentages scale that total once.
#include <vector>

#include "game/Stats/Stat.h"

namespace Kestrow::Stats {

class IModifierProvider {
 public:
  virtual ~IModifierProvider() = default;
  // Values to add to `stat` (may be empty).
  virtual std::vector<float> GetAdditiveModifiers(Stat stat) = 0;
  // Percent values for `stat` (20 means +20 %; may be empty).
  virtual std::vector<float> GetPercentageModifiers(Stat stat) = 0;
};

}  // namespace Kestrow::Stats
