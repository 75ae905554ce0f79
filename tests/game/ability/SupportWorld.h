/*
 * Builds a complete little game scene for one test and hands out references to the parts whose
 * numbers a test checks. The fields are set up in declaration order: store and database, then
 * assets, then the standing objects; later initialisers use earlier fields, so the order matters.
 * The constructor body runs last and fills in settings that characters added afterwards rely on. A
 * test then adds shooters, enemies and support characters, places the latter, and moves time
 * forward in fixed frames.
 */
#pragma once
// A field for the support effects and supporters: the game-mode controller, the main player
// with its mana pool, the tower, shooting ents of two classes (placed copies and their
// templates, some sharing one special-stat values asset), enemies that drop coins, and a
// support character of its own class whose stats are
//   AbilityEffectPercentage 10 | 15 (levels 1 | 2), SecondEffectPercentage 20, effect time 1 s.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/engine/storage/StorageTestFolder.h"
#include "game/Ability/Ability.h"
#include "game/Ability/AbilityData.h"
#include "game/Ability/CurrentAbility.h"
#include "game/Combat/ProjectileLauncher.h"
#include "game/Combat/ProjectileLauncherTeamControl.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/GameTypes.h"
#include "game/Mana.h"
#include "game/Reward/RandomDropper.h"
#include "game/Shop/Purse.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/CurrentLevelControl.h"
#include "game/Stats/Health.h"
#include "game/Stats/IModifierProvider.h"
#include "game/Stats/InfinitiveStats.h"
#include "game/Stats/LevelDataSO.h"
#include "game/Stats/Progression.h"
#include "game/Stats/RandomDropConfig.h"
#include "game/Stats/SpecialStats.h"
#include "game/Stats/SpecialStatsData.h"
#include "game/Stats/SpecialValuesSO.h"

namespace supporttest {

using engine::GameObject;
using Kestrow::Stats::CharacterClass;
using Kestrow::Stats::Stat;
// Seconds per frame: 0.1 s is 5 frames and 1.2 s is 60.
constexpr float kFrame = 0.02f;

// Adds a fixed amount to one stat of its character, as a level-up would.
class ExtraStat : public engine::Component, public Kestrow::Stats::IModifierProvider {
 public:
  // With this default a test need only set `amount`: 5 on a level 1 support character turns its 10
  // % into 15 %.
  Stat stat = Stat::AbilityEffectPercentage;
  float amount = 0;
  // Every other stat gets an empty list, so only the chosen one changes.
  std::vector<float> GetAdditiveModifiers(Stat s) override { return s == stat ? std::vector<float>{amount} : std::vector<float>{}; }
  std::vector<float> GetPercentageModifiers(Stat) override { return {}; }
};

class SupportWorld {
 public:
  // Declared first and so destroyed last: the folder outlives the scene and the assets.
  storage_test::TempFolder folder;
  // The comma expression is there for its side effect: it binds the store to the folder before the
  // database, the scene and any component exist. The bool itself carries no information.
  bool storeBound = (engine::BindDefaultKeyValueStore(folder.path()), true);
  engine::AssetDatabase db;
  engine::Scene scene;
  // Must stand above the first AddStats call, which takes the address of this table, and below
  // `db`, which creates it.
  Kestrow::Stats::Progression& table = MakeTable();

  Kestrow::Ability::Ability& manualAbility = db.CreateAsset<Kestrow::Ability::Ability>("abilities/manual");
  Kestrow::Ability::Ability& autoAbility = MakeAutoAbility();
  Kestrow::Stats::SpecialValuesSO& sharedValues = db.CreateAsset<Kestrow::Stats::SpecialValuesSO>("special/shared");
  Kestrow::Stats::SpecialValuesSO& knightValues = db.CreateAsset<Kestrow::Stats::SpecialValuesSO>("special/knight");
  Kestrow::Stats::SpecialStatsData& withCooldown = db.CreateAsset<Kestrow::Stats::SpecialStatsData>("special/cd");
  // The arguments are base damage and base health. A 10 % raise shows as 20 to 22 for flame and 30
  // to 33 for knight, so the two classes cannot be mistaken for each other.
  Kestrow::Stats::InfinitiveStats& flameScaling = Scaling("flame", 20, 0);
  Kestrow::Stats::InfinitiveStats& knightScaling = Scaling("knight", 30, 0);
  Kestrow::Stats::InfinitiveStats& supportScaling = Scaling("support", 10, 0);
  Kestrow::Stats::InfinitiveStats& enemyScaling = Scaling("enemy", 0, 100);
  Kestrow::Stats::RandomDropConfig& normalDrops = db.CreateAsset<Kestrow::Stats::RandomDropConfig>("drops/normal");
  Kestrow::Stats::RandomDropConfig& bossDrops = db.CreateAsset<Kestrow::Stats::RandomDropConfig>("drops/boss");
  Kestrow::LevelDataSO& supportLevels = db.CreateAsset<Kestrow::LevelDataSO>("levels/support");

  GameObject& controllerObject = Tagged("GameController", "GameController");
  Kestrow::Core::ShowHideGameobjects& controller = controllerObject.AddComponent<Kestrow::Core::ShowHideGameobjects>();
  GameObject& player = Tagged("Player", "Player");
  // The player has no scaling asset; its 100 mana and regeneration rate of 4 come from the
  // progression table.
  Kestrow::Stats::BaseStats& playerStats = AddStats(player, CharacterClass::Player, nullptr);
  Kestrow::Mana& mana = player.AddComponent<Kestrow::Mana>();
  Kestrow::Shop::Purse& purse = player.AddComponent<Kestrow::Shop::Purse>();
  GameObject& tower = Tagged("Tower", "Tower");
  // Needs `tower` and `table` to be initialised already, since the helper adds components to the
  // one and points at the other.
  Kestrow::Stats::Health& towerHealth = MakeTowerHealth();
  GameObject& teamObject = scene.CreateObject("Launcher Team");
  Kestrow::Combat::ProjectileLauncherTeamControl& team =
      teamObject.AddComponent<Kestrow::Combat::ProjectileLauncherTeamControl>();

  SupportWorld() {
    Kestrow::RegisterGameTypes();
    // A fixed seed keeps random draws the same from run to run.
    engine::Random().Seed(5);
    db.Attach(scene);
    withCooldown.hasCooldown = true;
    normalDrops.coinData.ratio = 1;
    bossDrops.coinData.ratio = 3;
    supportLevels.levelClass.useCertainUpgradeRate = true;
  }

  void Begin() { Step(); }
  void Step(int frames = 1) {
    // Time passes in single frames, never in one large step, so waits inside routines end at the
    // frame they would in play.
    for (int i = 0; i < frames; ++i) scene.Step(kFrame);
  }
  // Adding 0.5 before the cut to int rounds to the nearest frame, so a small error in the division
  // cannot lose one: 0.3 s gives 15.
  void StepSeconds(double seconds) { Step(int(seconds / double(kFrame) + 0.5)); }

  // A shooting ent on the field (or, with `asTemplate`, its stored template).
  GameObject& Shooter(const std::string& name, CharacterClass cls, Kestrow::Ability::Ability* ability,
                      Kestrow::Stats::SpecialValuesSO* values, bool asTemplate = false) {
    GameObject& o = asTemplate ? db.CreateTemplate("ents/" + name) : scene.CreateObject(name);
    // Inactive until line-up is complete, so that its fields are set before it is enabled. A
    // template is never switched here.
    if (!asTemplate) o.SetActive(false);
    o.SetTag("Ent");
    // Every class but the knight gets the flame scaling; a test that wants another class apart
    // must replace `infinitiveData` itself.
    AddStats(o, cls, cls == CharacterClass::KnightEnt ? &knightScaling : &flameScaling);
    o.AddComponent<Kestrow::Ability::CurrentAbility>().ability = ability;
    auto& special = o.AddComponent<Kestrow::Stats::SpecialStats>();
    special.specialStatsData = &withCooldown;
    special.specialStatsValues = values;
    o.AddComponent<Kestrow::Combat::ProjectileLauncher>();
    // No frame is run here, unlike in Place() and Enemy(), so adding a shooter costs no time.
    if (!asTemplate) o.SetActive(true);
    return o;
  }
  // The object must carry a launcher, as those from Shooter() do: the pointer is dereferenced
  // unchecked.
  Kestrow::Combat::ProjectileLauncher& LauncherOf(GameObject& o) { return *o.GetComponent<Kestrow::Combat::ProjectileLauncher>(); }

  // The support character, built inactive: add its supporter, then Place() it.
  GameObject& Support(CharacterClass cls = CharacterClass::WiseEnt) {
    GameObject& o = scene.CreateObject("support");
    o.SetActive(false);
    o.SetTag("Ent");
    // The scaling is the same whatever `cls` is; the class only picks the table row, and the wise
    // and builder rows are equal.
    AddStats(o, cls, &supportScaling);
    o.AddComponent<Kestrow::Stats::CurrentLevelControl>().levelData = &supportLevels;
    return o;
  }
  // The extra frame lets start-up work finish before the test looks, and moves the clock by 0.02
  // s.
  void Place(GameObject& o) {
    o.SetActive(true);
    Step();
  }

  // An enemy with 100 health that drops coins from `drops`, started.
  Kestrow::Reward::RandomDropper& Enemy(Kestrow::Stats::RandomDropConfig* drops = nullptr) {
    GameObject& o = scene.CreateObject("enemy");
    o.SetTag("Enemy");
    AddStats(o, CharacterClass::Goblin, &enemyScaling);
    o.AddComponent<Kestrow::Stats::Health>().characterType = Kestrow::Stats::Health::CharacterType::ENEMY;
    auto& dropper = o.AddComponent<Kestrow::Reward::RandomDropper>();
    dropper.dropConfig = drops ? drops : &normalDrops;
    // This frame counts in timed tests. Two enemies added during an effect bring a nominal 0.7 s
    // to 0.74 s, still just short of a reset at 0.75 s.
    Step();
    return dropper;
  }

  // Each call makes a new object, so targets set for one use do not carry over to the next.
  Kestrow::Ability::AbilityDataPtr Data(GameObject& user) { return std::make_shared<Kestrow::Ability::AbilityData>(user); }

  Kestrow::Stats::BaseStats& AddStats(GameObject& o, CharacterClass cls, Kestrow::Stats::InfinitiveStats* scaling) {
    auto& stats = o.AddComponent<Kestrow::Stats::BaseStats>();
    stats.progression = &table;
    stats.characterClass = cls;
    stats.infinitiveData = scaling;
    return stats;
  }

 private:
  // The tag matters more than the name: an effect with a special target finds the mana pool
  // through the "Player" tag.
  GameObject& Tagged(const char* name, const char* tag) {
    GameObject& o = scene.CreateObject(name);
    o.SetTag(tag);
    return o;
  }
  Kestrow::Stats::Progression& MakeTable() {
    auto& t = db.CreateAsset<Kestrow::Stats::Progression>("stats/progression");
    // Both levels have an effect time of 1 s, so a level-up changes the percentages but not the
    // timing.
    const std::vector<Kestrow::Stats::ProgressionStat> support = {{Stat::AbilityEffectTime, {1, 1}},
                                                                  {Stat::AbilityEffectPercentage, {10, 15}},
                                                                  {Stat::SecondEffectPercentage, {20, 30}}};
    // Damage and health are not listed because they come from the scaling assets; the tower has no
    // row at all.
    t.characterClasses = {
        {CharacterClass::FlameEnt, "flame", {{Stat::CooldownTime, {10}}}},
        {CharacterClass::KnightEnt, "knight", {{Stat::CooldownTime, {10}}}},
        {CharacterClass::WiseEnt, "support", support},
        {CharacterClass::BuilderEnt, "builder", support},
        {CharacterClass::Goblin, "goblin", {{Stat::Speed, {0}}}},
        {CharacterClass::Player, "player", {{Stat::Mana, {100}}, {Stat::ManaRegenRate, {4}}}},
    };
    return t;
  }
  Kestrow::Ability::Ability& MakeAutoAbility() {
    auto& a = db.CreateAsset<Kestrow::Ability::Ability>("abilities/auto");
    a.isManuel = false;
    return a;
  }
  Kestrow::Stats::InfinitiveStats& Scaling(const std::string& name, double damage, double health) {
    auto& s = db.CreateAsset<Kestrow::Stats::InfinitiveStats>("stats/scaling/" + name);
    s.baseValues.damage = damage;
    s.baseValues.health = health;
    // With ones throughout, the tests read the base values back unchanged, such as 20 damage for a
    // flame ent.
    s.data = {1, 1, 1, 1};
    return s;
  }
  Kestrow::Stats::Health& MakeTowerHealth() {
    // With 1000 health a 10 % heal is a round 100: after 900 damage the first one brings 100 to
    // 200.
    AddStats(tower, CharacterClass::Tower, &Scaling("tower", 0, 1000));
    auto& h = tower.AddComponent<Kestrow::Stats::Health>();
    h.characterType = Kestrow::Stats::Health::CharacterType::TOWER;
    return h;
  }
};

}  // namespace supporttest
