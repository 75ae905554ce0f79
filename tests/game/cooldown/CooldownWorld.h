#pragma once
// A small field for the cooldown, mana and ability tests: the game-mode controller, the main
// player with its mana pool and stats, and characters built in code with a stat table of
// their own. Tests set what they need, then call Begin() to let every object start.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Ability/Ability.h"
#include "game/Ability/CurrentAbility.h"
#include "game/Ability/ICooldownModifierProvider.h"
#include "game/Combat/CooldownStore.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/GameTypes.h"
#include "game/Mana.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/Progression.h"
#include "game/core/BattleWorld.h"

namespace abilitytest {

using Kestrow::Stats::CharacterClass;
using Kestrow::Stats::Stat;
constexpr float kFrame = spine_test::kFrame;

// The special stats of a character, as far as its cooldown is concerned.
class FixedCooldownBonus : public engine::Component, public Kestrow::Ability::ICooldownModifierProvider {
 public:
  float percent = 0;
  float GetCooldownModifier() const override { return percent; }
};

struct Character {
  engine::GameObject* object = nullptr;
  Kestrow::Stats::BaseStats* stats = nullptr;
  Kestrow::Combat::CooldownStore* store = nullptr;
  Kestrow::Ability::CurrentAbility* current = nullptr;
};

class CooldownWorld {
 public:
  spine_test::TempKeyValueStore keyValues;
  engine::AssetDatabase db;
  engine::Scene scene;
  Kestrow::Stats::Progression& table = MakeTable(db);
  engine::GameObject& controllerObject = Tagged("Game Controller", "GameController");
  Kestrow::Core::ShowHideGameobjects& controller = controllerObject.AddComponent<Kestrow::Core::ShowHideGameobjects>();
  engine::GameObject& player = Tagged("Player", "Player");
  Kestrow::Stats::BaseStats& playerStats = AddStats(player, CharacterClass::Player);
  Kestrow::Mana& mana = player.AddComponent<Kestrow::Mana>();

  CooldownWorld() {
    Kestrow::RegisterGameTypes();
    engine::Random().Seed(11);
    db.Attach(scene);
  }

  // Filled before anything reads it: the table builds its lookup on the first query.
  static Kestrow::Stats::Progression& MakeTable(engine::AssetDatabase& db) {
    auto& table = db.CreateAsset<Kestrow::Stats::Progression>("stats/progression");
    // Flame ent: 10 s cooldown, 20 mana. Knight: 4 s, 30 mana. Player: 100 mana, 4 per second.
    table.characterClasses = {
        {CharacterClass::FlameEnt, "flame", {{Stat::CooldownTime, {10}}, {Stat::Mana, {20}},
                                             {Stat::AbilityEffectTime, {2}}, {Stat::AbilityEffectPercentage, {25}},
                                             {Stat::SecondEffectPercentage, {50}}}},
        {CharacterClass::KnightEnt, "knight", {{Stat::CooldownTime, {4}}, {Stat::Mana, {30}},
                                               {Stat::AbilityEffectTime, {3}}, {Stat::AbilityEffectPercentage, {10}}}},
        {CharacterClass::Player, "player", {{Stat::Mana, {100}}, {Stat::ManaRegenRate, {4}}}},
    };
    return table;
  }

  engine::GameObject& Tagged(const char* name, const char* tag) {
    engine::GameObject& o = scene.CreateObject(name);
    o.SetTag(tag);
    return o;
  }

  Kestrow::Stats::BaseStats& AddStats(engine::GameObject& o, CharacterClass cls) {
    auto& stats = o.AddComponent<Kestrow::Stats::BaseStats>();
    stats.progression = &table;
    stats.characterClass = cls;
    return stats;
  }

  // A placed character: stats, cooldowns and (optionally) an ability; a cooldown bonus when
  // `bonus` is not 0.
  Character MakeCharacter(const std::string& name, CharacterClass cls, Kestrow::Ability::Ability* ability = nullptr,
                          float bonus = 0) {
    Character c;
    c.object = &scene.CreateObject(name);
    c.stats = &AddStats(*c.object, cls);
    if (bonus != 0) c.object->AddComponent<FixedCooldownBonus>().percent = bonus;
    c.current = &c.object->AddComponent<Kestrow::Ability::CurrentAbility>();
    c.current->ability = ability;
    c.store = &c.object->AddComponent<Kestrow::Combat::CooldownStore>();
    return c;
  }

  void Begin() { Step(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(kFrame);
  }
  void StepSeconds(double seconds) { Step(int(seconds / double(kFrame) + 0.5)); }
};

}  // namespace abilitytest
