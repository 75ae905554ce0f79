/*
 * Hands the tag to KeepTagged, so matching waits for traversal.
 */
#include "game/Ability/TagFilter.h"

namespace Kestrow::Ability {

TargetSequence TagFilter::Filter(TargetSequence input, AbilityDataPtr) { return input.KeepTagged(tagToFilter); }

}  // namespace Kestrow::Ability
