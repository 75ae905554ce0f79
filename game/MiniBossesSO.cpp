/*
 * Reads the mini-boss table in two ways, by tier and by weighted random draw, and reports entries
 * that lack a template.
 */
#include "game/MiniBossesSO.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Kestrow {

std::vector<engine::GameObject*> MiniBossesSO::GetBosses(BossType bossType) const {
  std::vector<engine::GameObject*> out;
  for (const BossData& entry : bossData)
    if (entry.bossType == bossType && entry.miniBoss) out.push_back(entry.miniBoss.get());
  return out;
}

engine::GameObject* MiniBossesSO::SelectRandomEnemy() const {
  // This also catches an empty table, which would leave the draw below no index to pick.
  bool anyPickable = std::any_of(bossData.begin(), bossData.end(), [](const BossData& e) { return e.chance > 0; });
  if (!anyPickable) {
    engine::LogWarning("MiniBossesSO '", id(), "' has no entry with a chance above 0: no mini-boss this time");
    return nullptr;
  }
  // Rejection sampling: an entry with chance c wins a draw when c beats a roll of 0..99.
  engine::RandomSource& random = engine::Random();
  for (;;) {
    const BossData& entry = bossData[size_t(random.Range(0, int(bossData.size())))];
    int roll = random.Range(0, 100);
    // A chance of 25 beats the rolls 0 to 24, so 25 in 100. Rejected draws start over, so entries
    // of 25 and 75 come out 1 to 3 whatever their sum.
    if (entry.chance > float(roll)) return entry.miniBoss.get();
  }
}

void MiniBossesSO::Validate(std::vector<std::string>& problems) const {
  for (size_t i = 0; i < bossData.size(); ++i)
    if (!bossData[i].miniBoss) problems.push_back("bossData/" + std::to_string(i) + ": miniBoss is not set");
}

}  // namespace Kestrow
