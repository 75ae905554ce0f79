#pragma once
// The stats of one character: its class, its level, and the answer to "what is this stat at
// my level" from the shared stat table, adjusted by every IModifierProvider on the same
// object. Health, damage, ability damage and upgrade cost come from the endless-scaling
// asset it holds (InfinitiveStats), whose rates it saves.
//
// The level is stored by the CurrentLevelControl next to it; BaseStats caches it when the
// character starts (after a save has been restored) and raises the cache only on UpdateLevel,
// from the stored level before that upgrade.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/LazyValue.h"
#include "engine/core/Object.h"
#include "game/Saving/IJsonSaveable.h"
#include "game/Stats/CharacterClass.h"
#include "game/Stats/CharacterShopStat.h"
#include "game/Stats/InfinitiveStats.h"
#include "game/Stats/InfoStats.h"
#include "game/Stats/Progression.h"
#include "game/Stats/Stat.h"

namespace Kestrow::Stats {

class CurrentLevelControl;

class BaseStats : public engine::Component, public Saving::IJsonSaveable {
 public:
  int startingLevel = 1;  // the level without a level controller; also part of the save key
  Progression* progression = nullptr;
  CharacterClass characterClass = CharacterClass::SnowEnt;
  CharacterShopStat* shopStats = nullptr;   // catalogue entry; held and handed out only
  InfinitiveStats* infinitiveData = nullptr;  // may be absent
  InfoStats* infoStat = nullptr;            // purchase flag and level cap; may be absent

  engine::Event onLevelUp;

  static void DeclareFields(engine::Fields<BaseStats>& f) {
    f.Add("startingLevel", &BaseStats::startingLevel);
    f.Add("progression", &BaseStats::progression);
    f.Add("characterClass", &BaseStats::characterClass);
    f.Add("infinitiveData", &BaseStats::infinitiveData);
    f.Add("infoStat", &BaseStats::infoStat);
    f.Add("shopStats", &BaseStats::shopStats);
  }

  void Awake() override;
  void Start() override;
  void Validate(std::vector<std::string>& problems) const override;

  // The stat at the character's level with every provider's modifiers:
  // (table + sum of additive) x (sum of percentages / 100 + 1).
  float GetStat(Stat stat);
  // The level table lookups use: the cache once the character was created, else the stored
  // level (uncapped).
  int GetLevel();
  // The stored level, capped by the purchase info's maximum level when it has one.
  int CalculateLevel() const;
  // One level-up (the upgrade buttons call this). An active character raises onLevelUp,
  // whose handlers raise the stored level and refresh health; an inactive one is upgraded
  // by its level controller directly.
  void UpdateLevel();

  InfoStats* GetInfoStats() const { return infoStat; }
  CharacterClass GetCharacterClass() const { return characterClass; }
  InfinitiveStats* GetInfinitiveData() const { return infinitiveData; }
  void SetInfinitiveData(InfinitiveStats* newData) { infinitiveData = newData; }
  CharacterShopStat* GetShopStats() const { return shopStats; }
  Progression* GetProgression() const { return progression; }
  int GetStartingLevel() const { return startingLevel; }

  // The class name followed by the starting level ("Tower1"): the key this character's
  // record is saved under, and the key enemy growth counts each asset by.
  std::string SaveKey() const;

  engine::Json CaptureAsJToken() override;
  void RestoreFromJToken(const engine::Json& state) override;

 private:
  CurrentLevelControl* LevelControl() const;
  int StoredLevel() const;

  engine::LazyValue<int> currentLevel{[this] { return CalculateLevel(); }};
  engine::Handle<CurrentLevelControl> currentLevelControl;
  bool isLevelInitialized = false;
};

}  // namespace Kestrow::Stats
