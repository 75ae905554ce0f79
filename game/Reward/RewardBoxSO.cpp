/*
 * Checks a reward box's slots and adds a text to problems for a broken rule.
 */
#include "game/Reward/RewardBoxSO.h"

namespace Kestrow::Reward {

void RewardBoxSO::Validate(std::vector<std::string>& problems) const {
  if (slots.size() < size_t(kDrawnSlots)) {
    problems.push_back("a reward box needs at least " + std::to_string(kDrawnSlots) + " slots, it has " +
                       std::to_string(slots.size()));
    // The loop below indexes the first four slots, so a shorter box must not reach it.
    return;
  }
  bool anyCanWin = false;
  for (int i = 0; i < kDrawnSlots; ++i) {
    if (slots[size_t(i)].droppingChance > 0) anyCanWin = true;
  }
  if (!anyCanWin) problems.push_back("none of the first four slots has a droppingChance above 0, so no draw can end");
}

}  // namespace Kestrow::Reward
