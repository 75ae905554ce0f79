#pragma once
// The cooldown world plus a battlefield to aim at: the tower at x = -8 and enemies built in
// code (tag "Enemy", a feet box, health from their own scaling asset).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/Ability/AbilityData.h"
#include "game/Ability/TargetSequence.h"
#include "game/Control/EnemyController.h"
#include "game/Stats/Health.h"
#include "game/Stats/IModifierProvider.h"
#include "game/Stats/InfinitiveStats.h"
#include "game/ability/ScriptedStrategies.h"
#include "game/cooldown/CooldownWorld.h"

namespace abilitytest {

using Kestrow::Stats::Health;

// Adds a fixed amount to one stat of the character it sits on.
class ExtraStat : public engine::Component, public Kestrow::Stats::IModifierProvider {
 public:
  Stat stat = Stat::AbilityEffectTime;
  float amount = 0;
  std::vector<float> GetAdditiveModifiers(Stat s) override { return s == stat ? std::vector<float>{amount} : std::vector<float>{}; }
  std::vector<float> GetPercentageModifiers(Stat) override { return {}; }
};

class AbilityWorld : public CooldownWorld {
 public:
  Kestrow::Stats::InfinitiveStats& enemyScaling = spine_test::MakeScaling(db, "stats/enemy", 1000);
  Kestrow::Stats::InfinitiveStats& casterScaling = MakeCasterScaling();
  engine::GameObject& tower = MakeTower();

  // A flame ent with 80 ability damage; its effect time (2 s in the table) is lengthened by
  // `extraEffectTime` as a level-up would, which leaves the base effect time at 2 s.
  Character Caster(float extraEffectTime = 0) {
    Character c = MakeCharacter("caster", CharacterClass::FlameEnt);
    c.stats->infinitiveData = &casterScaling;
    if (extraEffectTime != 0) c.object->AddComponent<ExtraStat>().amount = extraEffectTime;
    return c;
  }

  // An enemy with 1000 health whose feet (a 0.6 x 0.2 box) stand at `at`.
  engine::GameObject& Enemy(const std::string& name, engine::Vec2 at) {
    engine::GameObject& o = scene.CreateObject(name);
    o.SetTag("Enemy");
    o.transform().SetPosition(at);
    o.AddComponent<engine::BoxCollider2D>().SetSize({0.6f, 0.2f});
    auto& stats = o.AddComponent<Kestrow::Stats::BaseStats>();
    stats.infinitiveData = &enemyScaling;
    stats.characterClass = CharacterClass::Goblin;
    o.AddComponent<Health>();
    return o;
  }
  Health& HealthOf(engine::GameObject& o) { return *o.GetComponent<Health>(); }

  // A fixed list, traversed in order.
  static TargetSequence List(std::vector<engine::GameObject*> objects) {
    return TargetSequence::Make([objects](TargetSequence::Visitor visit) {
      for (engine::GameObject* o : objects)
        if (!visit(*o)) return false;
      return true;
    });
  }

  // The context of a use by `user`.
  Kestrow::Ability::AbilityDataPtr Data(engine::GameObject& user) {
    return std::make_shared<Kestrow::Ability::AbilityData>(user);
  }

 private:
  Kestrow::Stats::InfinitiveStats& MakeCasterScaling() {
    auto& scaling = spine_test::MakeScaling(db, "stats/caster", 1);
    scaling.baseValues.abilityDamage = 80;
    return scaling;
  }
  engine::GameObject& MakeTower() {
    engine::GameObject& t = Tagged("Tower", "Tower");
    t.transform().SetPosition({-8, -3.5f});
    return t;
  }
};

// A test of one use by the world's caster (effect time 2 s): its context, and how often the
// strategies under test have called back.
struct CasterUse : ::testing::Test {
  AbilityWorld w;
  Character caster = w.Caster();
  Kestrow::Ability::AbilityDataPtr data = w.Data(*caster.object);
  int finished = 0;

  std::function<void()> Done() {
    return [this] { ++finished; };
  }
};

}  // namespace abilitytest
