#pragma once
// Raises a character's stored level (kept in its LevelDataSO) and grows the character's
// endless-scaling rates with each level-up, and keeps the stored level in the save file. It
// hooks itself onto BaseStats.onLevelUp when it wakes; an inactive character is upgraded by a
// direct call instead.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Saving/IJsonSaveable.h"
#include "game/Stats/CharacterClass.h"
#include "game/Stats/LevelDataSO.h"

namespace Kestrow::Stats {

class CurrentLevelControl : public engine::Component, public Saving::IJsonSaveable {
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

  // {"level": n, "<class>": {"level": n}}, or the string "null" without level data.
  engine::Json CaptureAsJToken() override;
  // Reads only the nested "<class>" level, and only a whole number from 1 up; anything else
  // keeps the stored level, with a console line. The `level` field is left as it is.
  void RestoreFromJToken(const engine::Json& state) override;

 private:
  // The class the record is kept under: the BaseStats beside it (templates never wake, so
  // this is read rather than the copy taken on creation).
  CharacterClass RecordClass() const;
  // Where a level-up flourish (a sound, a sparkle) would go; nothing yet.
  void LevelUpEffect() {}
};

}  // namespace Kestrow::Stats
