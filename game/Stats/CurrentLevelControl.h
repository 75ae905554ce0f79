#pragma once
// Raises a character's stored level (kept in its LevelDataSO) and grows the character's
// endless-scaling rates with each level-up. It hooks itself onto BaseStats.onLevelUp when
// it starts; an inactive character is upgraded by a direct call instead.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Stats/CharacterClass.h"
#include "game/Stats/LevelDataSO.h"

namespace Kestrow::Stats {

class CurrentLevelControl : public engine::Component {
 public:
  LevelDataSO* levelData = nullptr;  // may be absent
  CharacterClass characterClass = CharacterClass::SnowEnt;  // copied from BaseStats on creation
  int level = 1;                     // the stored level as of the last upgrade step
  engine::Event levelUp;             // after an upgrade step that scaled the rates

  static void DeclareFields(engine::Fields<CurrentLevelControl>& f) {
    f.Add("levelData", &CurrentLevelControl::levelData);
  }

  void Awake() override;
  void Start() override;

  // One level-up: the stored level goes up by one and, when the level record says so, the
  // non-zero damage, ability-damage and health rates grow by its upgrade percentage.
  void UpgradeCharacter();
  // The stored level; 1 without level data.
  int GetLevel() const;
  bool HasLevelData() const { return levelData != nullptr; }
};

}  // namespace Kestrow::Stats
