#pragma once
// A character built in code for the stats tests: an object with BaseStats (and optionally a
// level controller), configured while inactive and then woken, the way a template clone is.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/CurrentLevelControl.h"
#include "game/Stats/IModifierProvider.h"
#include "game/Stats/LevelDataSO.h"

namespace statstest {

using Kestrow::Stats::CharacterClass;
using Kestrow::Stats::Stat;

constexpr float kFrame = 1.0f / 60.0f;

// Hands out fixed modifiers for one stat.
class FixedModifiers : public engine::Component, public Kestrow::Stats::IModifierProvider {
 public:
  Stat stat = Stat::Speed;
  std::vector<float> additive, percentage;
  std::vector<float> GetAdditiveModifiers(Stat s) override { return s == stat ? additive : std::vector<float>{}; }
  std::vector<float> GetPercentageModifiers(Stat s) override { return s == stat ? percentage : std::vector<float>{}; }
};

struct Character {
  engine::GameObject* object = nullptr;
  Kestrow::Stats::BaseStats* stats = nullptr;
  Kestrow::Stats::CurrentLevelControl* levelControl = nullptr;
};

// Built inactive: the caller sets fields, then calls Wake (or leaves it asleep).
inline Character MakeCharacter(engine::Scene& scene, CharacterClass cls, Kestrow::LevelDataSO* levelData = nullptr) {
  Character c;
  c.object = &scene.CreateObject("character");
  c.object->SetActive(false);
  c.stats = &c.object->AddComponent<Kestrow::Stats::BaseStats>();
  c.stats->characterClass = cls;
  if (levelData) {
    c.levelControl = &c.object->AddComponent<Kestrow::Stats::CurrentLevelControl>();
    c.levelControl->levelData = levelData;
  }
  return c;
}

// Wakes the character and runs one frame so every component has started.
inline void Wake(engine::Scene& scene, Character& c) {
  c.object->SetActive(true);
  scene.Step(kFrame);
}

}  // namespace statstest
