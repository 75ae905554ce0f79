/*
 * Answers stat queries from the asset's rows through an index that the first query builds.
 * GetStat, HasStat, GetLevelsLength and SetStat share FindLevels, and HasClass asks the index
 * directly, so no caller has to prepare anything. The index holds positions, not values: a value
 * written by SetStat shows in the next GetStat, but a row added after the first query is not
 * found.
 */
#include "game/Stats/Progression.h"

#include "engine/core/Log.h"

namespace Kestrow::Stats {

void Progression::BuildLookup() {
  if (lookupTable) return;
  lookupTable.emplace();
  // A second row for the same class replaces the first one's whole map, not stat by stat, so stats
  // listed only in the first row are no longer found.
  for (size_t row = 0; row < characterClasses.size(); ++row) {
    StatLookup inner;
    const auto& stats = characterClasses[row].stats;
    for (size_t i = 0; i < stats.size(); ++i) inner[stats[i].stat] = {row, i};
    (*lookupTable)[characterClasses[row].characterClass] = std::move(inner);
  }
}

// Null alone is ambiguous: classFound tells a class without a row (false) from a row without the
// stat (true). The pointer leads into the asset's own list, so resizing the rows can leave it
// dangling.
std::vector<float>* Progression::FindLevels(Stat stat, CharacterClass characterClass, bool& classFound) {
  BuildLookup();
  auto row = lookupTable->find(characterClass);
  classFound = row != lookupTable->end();
  if (!classFound) return nullptr;
  auto entry = row->second.find(stat);
  if (entry == row->second.end()) return nullptr;
  auto [r, i] = entry->second;
  // Rows are not meant to change after the first query; if they did, read nothing rather than
  // past the end.
  if (r >= characterClasses.size() || i >= characterClasses[r].stats.size()) return nullptr;
  return &characterClasses[r].stats[i].levels;
}

float Progression::GetStat(Stat stat, CharacterClass characterClass, int level) {
  bool classFound = false;
  std::vector<float>* levels = FindLevels(stat, characterClass, classFound);
  if (!classFound) {
    engine::LogWarning(engine::EnumToString(characterClass), " is not available in dictionary");
    return 0;
  }
  if (!levels) return 0;
  if (level < 1) {
    engine::LogWarning(level, " is ", engine::EnumToString(stat), " level for : ",
                       engine::EnumToString(characterClass));
    level = 1;  // below the table reads its first level rather than outside the list
  }
  // Must precede the size test: level 1 is above a size of 0, and back() on an empty vector is
  // undefined.
  if (levels->empty()) return 0;
  if (static_cast<size_t>(level) > levels->size()) return levels->back();
  return (*levels)[level - 1];
}

bool Progression::HasStat(Stat stat, CharacterClass characterClass) {
  bool classFound = false;
  return FindLevels(stat, characterClass, classFound) != nullptr;
}

int Progression::GetLevelsLength(Stat stat, CharacterClass characterClass) {
  bool classFound = false;
  std::vector<float>* levels = FindLevels(stat, characterClass, classFound);
  return levels ? static_cast<int>(levels->size()) : 0;
}

void Progression::SetStat(Stat stat, CharacterClass characterClass, float newStat, int level) {
  bool classFound = false;
  std::vector<float>* levels = FindLevels(stat, characterClass, classFound);
  if (!levels) return;
  // Stricter than GetStat, which clamps: with 5 levels, reading level 7 gives the fifth value, but
  // writing it would spoil level 5. Level 0 needs its own test, as it would pass the size test and
  // index before the first element.
  if (level < 1 || static_cast<size_t>(level) > levels->size()) {
    engine::LogWarning("SetStat: level ", level, " is outside the ", engine::EnumToString(stat), " table of ",
                       engine::EnumToString(characterClass), " (", levels->size(), " levels); nothing changed");
    return;
  }
  (*levels)[level - 1] = newStat;
  engine::LogInfo("new stat is : ", newStat);
}

bool Progression::HasClass(CharacterClass characterClass) {
  BuildLookup();
  return lookupTable->count(characterClass) != 0;
}

}  // namespace Kestrow::Stats
