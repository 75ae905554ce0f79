/*
 * Leaves the whole choice to TargetSequence::KeepAlive and ignores the ability data.
 */
#include "game/Ability/AliveFilter.h"

namespace Kestrow::Ability {

TargetSequence AliveFilter::Filter(TargetSequence input, AbilityDataPtr) { return input.KeepAlive(); }

}  // namespace Kestrow::Ability
