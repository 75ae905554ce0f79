/*
 * Leaves the x test to the sequence itself, with maxX as limit.
 */
#include "game/Ability/PositionFilter.h"

namespace Kestrow::Ability {

TargetSequence PositionFilter::Filter(TargetSequence input, AbilityDataPtr) { return input.KeepLeftOf(maxX); }

}  // namespace Kestrow::Ability
