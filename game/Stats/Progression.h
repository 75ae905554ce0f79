#pragma once
// Type Object: the stat table. One asset serves many characters; each row is one character
// class with, per stat, the value at every level (element 0 is level 1). Levels above the
// table saturate at its last value.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "game/Stats/CharacterClass.h"
#include "game/Stats/Stat.h"

namespace Kestrow::Stats {

struct ProgressionStat {
  Stat stat = Stat::Speed;
  std::vector<float> levels;  // levels[0] is the value at level 1

  static void DeclareFields(engine::Fields<ProgressionStat>& f) {
    f.Add("stat", &ProgressionStat::stat);
    f.Add("levels", &ProgressionStat::levels);
  }
};

struct ProgressionCharacterClass {
  CharacterClass characterClass = CharacterClass::SnowEnt;
  std::string name;  // a label for whoever edits the table; the game never reads it
  std::vector<ProgressionStat> stats;

  static void DeclareFields(engine::Fields<ProgressionCharacterClass>& f) {
    f.Add("characterClass", &ProgressionCharacterClass::characterClass);
    f.Add("name", &ProgressionCharacterClass::name);
    f.Add("stats", &ProgressionCharacterClass::stats);
  }
};

class Progression : public engine::DataAsset {
 public:
  std::vector<ProgressionCharacterClass> characterClasses;

  static void DeclareFields(engine::Fields<Progression>& f) {
    f.Add("characterClasses", &Progression::characterClasses);
  }

  // The table value of `stat` for `characterClass` at `level`: 0 when the row does not
  // list the stat or lists no level, the last value above the table.
  float GetStat(Stat stat, CharacterClass characterClass, int level);
  bool HasStat(Stat stat, CharacterClass characterClass);
  int GetLevelsLength(Stat stat, CharacterClass characterClass);
  // Overwrites the value at `level` in the asset itself, so every character reading this
  // table sees it. A stat the row does not list, or a level outside the list, changes nothing.
  void SetStat(Stat stat, CharacterClass characterClass, float newStat, int level);

  // Whether the table has a row for the class at all (content checks use it).
  bool HasClass(CharacterClass characterClass);

 private:
  // Where a stat's level list lives in characterClasses: the row and the stat's index in it.
  // Indices rather than copies, so SetStat writes the asset's own data.
  using Location = std::pair<size_t, size_t>;
  using StatLookup = std::map<Stat, Location>;

  // Built on the first query; a later entry for the same class or stat replaces an earlier one.
  void BuildLookup();
  std::vector<float>* FindLevels(Stat stat, CharacterClass characterClass, bool& classFound);

  std::optional<std::map<CharacterClass, StatLookup>> lookupTable;
};

}  // namespace Kestrow::Stats
