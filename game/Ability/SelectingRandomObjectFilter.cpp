/*
 * Takes a snapshot of the input at each traversal, then draws from it at random and removes each
 * pick, so no entry is drawn twice.
 */
#include "game/Ability/SelectingRandomObjectFilter.h"

#include <vector>

#include "engine/core/Random.h"

namespace Kestrow::Ability {

TargetSequence SelectingRandomObjectFilter::Filter(TargetSequence input, AbilityDataPtr) {
  return TargetSequence::Make([input, amount = targetAmount](TargetSequence::Visitor visit) {
    TargetSequence::Snapshot kept(input);
    std::vector<engine::GameObject*>& snapshot = kept.items();
    // A second traversal paces the draws: one draw per element it brings.
    int yielded = 0;
    bool stoppedByConsumer = false;
    input.ForEach([&](engine::GameObject&) {
      if (snapshot.empty()) return false;
      int index = engine::Random().Range(0, int(snapshot.size()));
      engine::GameObject* picked = snapshot[size_t(index)];
      snapshot.erase(snapshot.begin() + index);
      ++yielded;
      if (!visit(*picked)) {
        stoppedByConsumer = true;
        return false;
      }
      // yielded is at least 1 here, so an amount of 0 or less never ends the draws.
      return yielded != amount;
    });
    // Reaching the amount is not a stop by the consumer, so it still returns true.
    return !stoppedByConsumer;
  });
}

}  // namespace Kestrow::Ability
