#include <gtest/gtest.h>

#include "support/MainScene.h"
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/EngineTypes.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UiTypes.h"
#include "game/Ability/Ability.h"
#include "game/Ability/AbilityControl.h"
#include "game/Ability/CurrentAbility.h"
#include "game/Ability/DelayedClickTargeting.h"
#include "game/Combat/CooldownStore.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/GameTypes.h"
#include "game/Mana.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/Health.h"

namespace {

namespace fs = std::filesystem;
namespace ab = Kestrow::Ability;
using engine::GameObject;
using Kestrow::Stats::CharacterClass;
constexpr float kFrame = 1.0f / 60.0f;

// The real content and the main scene, with characters carrying the authored abilities.
class AbilityContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("kestrow-ability-content-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    engine::BindDefaultKeyValueStore(folder);
    ASSERT_TRUE(testsupport::LoadMainScene(db, scene, mixer, 99));
    controller = scene.FindWithTag("GameController")->GetComponent<Kestrow::Core::ShowHideGameobjects>();
    mana = scene.FindWithTag("Player")->GetComponent<Kestrow::Mana>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(mana, nullptr);
  }
  void TearDown() override {
    scene.Clear();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  ab::Ability* AbilityAsset(const std::string& id) { return db.Get<ab::Ability>(id); }

  // A placed character built the way a slot places one: stats from the real tables, the
  // authored ability, its cooldowns and the direct control.
  GameObject& Place(const std::string& abilityId, CharacterClass cls, const std::string& scalingId) {
    GameObject& o = scene.CreateObject(abilityId);
    o.SetTag("Ent");
    o.transform().SetPosition({-6, -3.4f});
    auto& stats = o.AddComponent<Kestrow::Stats::BaseStats>();
    stats.progression = db.Get<Kestrow::Stats::Progression>("stats/progression");
    stats.characterClass = cls;
    stats.infinitiveData = db.Get<Kestrow::Stats::InfinitiveStats>(scalingId);
    o.AddComponent<ab::CurrentAbility>().ability = AbilityAsset(abilityId);
    o.AddComponent<Kestrow::Combat::CooldownStore>();
    o.AddComponent<ab::AbilityControl>().ability = AbilityAsset(abilityId);
    return o;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(kFrame);
  }
  void StepSeconds(double s) { Step(int(s / double(kFrame) + 0.5)); }

  GameObject* EnemyOnField() {
    for (GameObject* e : scene.FindGameObjectsWithTag("Enemy"))
      if (e->transform().position().x < 10) return e;
    return nullptr;
  }
  double HealthOf(GameObject& o) { return o.GetComponent<Kestrow::Stats::Health>()->GetHealthPoints(); }
  void Tap(engine::Vec2 world) {
    engine::Vec2 screen = engine::Camera::main(scene)->WorldToScreenPoint(world);
    auto& input = scene.System<engine::Input>();
    input.QueueTouchDown(7, screen);
    Step();
    input.QueueTouchUp(7, screen);
    Step(2);
  }

  fs::path folder;
  engine::RecordingMixer mixer;
  engine::AssetDatabase db;
  engine::Scene scene;
  Kestrow::Core::ShowHideGameobjects* controller = nullptr;
  Kestrow::Mana* mana = nullptr;
};

}  // namespace

TEST_F(AbilityContentTest, EveryStrategyKindIsRegisteredForContent) {
  for (const char* name :
       {"Ability", "DelayedClickTargeting", "SpawnTargeting", "LocationTargeting", "FullMapTargeting", "SelfTargeting",
        "ProjectileLauncherTargeting", "NoTargeting", "ContinuousTargeting", "AliveFilter", "TagFilter",
        "PositionFilter", "NearestFilter", "SelectingRandomObjectFilter", "TargetedPointInRandomObjectFilter",
        "SelectAreaInTarget", "HealthEffect", "ContinuousHealthEffect", "ContinuousDamageAreaEffect", "PoisonEffect",
        "DurabilityEffect", "TargetedPointInTargetEffect"}) {
    EXPECT_NE(engine::TypeRegistry::Get().FindDataAsset(std::string("Kestrow.Ability.") + name), nullptr) << name;
  }
  for (const char* name : {"Kestrow.Ability.CurrentAbility", "Kestrow.Ability.AbilityControl", "Kestrow.Combat.CooldownStore",
                           "Kestrow.Mana"})
    EXPECT_NE(engine::TypeRegistry::Get().FindComponent(name), nullptr) << name;
}

TEST_F(AbilityContentTest, TheStartersAimWithAMarkerAndTheTowerFiresByItself) {
  for (const char* id : {"abilities/flame-ent", "abilities/knight-ent", "abilities/bomber-ent"}) {
    ab::Ability* ability = AbilityAsset(id);
    ASSERT_NE(ability, nullptr) << id;
    EXPECT_TRUE(ability->isManuel) << id;
    auto* aim = dynamic_cast<ab::DelayedClickTargeting*>(ability->targetingStrategy);
    ASSERT_NE(aim, nullptr) << id << " is aimed by touch";
    EXPECT_TRUE(aim->targetingPrefab) << id << " shows a marker";
    EXPECT_FALSE(ability->effectStrategies.empty()) << id;
  }
  ab::Ability* tower = AbilityAsset("abilities/tower-shockwave");
  ASSERT_NE(tower, nullptr);
  EXPECT_FALSE(tower->isManuel);
  EXPECT_TRUE(tower->isTargetRequired);
}

TEST_F(AbilityContentTest, EachStarterIsAimedPaidAndHurtsWhatItAimedAt) {
  struct Case {
    const char* ability;
    CharacterClass cls;
    const char* scaling;
    float manaCost, cooldown;
  };
  for (Case c : {Case{"abilities/flame-ent", CharacterClass::FlameEnt, "stats/scaling/flame-ent", 20, 10},
                 Case{"abilities/knight-ent", CharacterClass::KnightEnt, "stats/scaling/knight-ent", 30, 14},
                 Case{"abilities/bomber-ent", CharacterClass::BomberEnt, "stats/scaling/bomber-ent", 25, 12}}) {
    SCOPED_TRACE(c.ability);
    GameObject& ent = Place(c.ability, c.cls, c.scaling);
    ab::Ability* ability = AbilityAsset(c.ability);
    Step(30);
    controller->StartGame();
    GameObject* enemy = nullptr;
    for (int i = 0; i < 60 * 20 && !(enemy = EnemyOnField()); ++i) Step();
    ASSERT_NE(enemy, nullptr) << "no enemy came";
    engine::Handle<GameObject> target(enemy);
    double before = HealthOf(*enemy);
    float manaBefore = mana->GetMana();

    auto& input = scene.System<engine::Input>();
    input.QueueKey(engine::Key::K, true);
    Step();
    input.QueueKey(engine::Key::K, false);
    EXPECT_TRUE(controller->IsAbilityMode());
    EXPECT_FLOAT_EQ(mana->GetMana(), manaBefore) << "nothing is paid while aiming";

    Tap(enemy->transform().position());
    EXPECT_FALSE(controller->IsAbilityMode());
    auto* store = ent.GetComponent<Kestrow::Combat::CooldownStore>();
    EXPECT_NEAR(store->GetTimeRemaining(ability), c.cooldown, 0.1);
    EXPECT_NEAR(mana->GetMana(), manaBefore - c.manaCost, 0.5) << "paid from the shared pool";
    // Nothing else fights here (no launchers are placed), so whatever hurts it is the ability.
    StepSeconds(0.6);
    EXPECT_TRUE(!target || HealthOf(*target) < before - 1) << "the aimed enemy was hurt";
    StepSeconds(3);

    // Back to the menu for the next starter: cooldowns and mana refilled.
    controller->LoadMenu(false, true);
    StepSeconds(3);
    EXPECT_FLOAT_EQ(store->GetTimeRemaining(ability), 0);
    scene.Destroy(ent);
    Step();
  }
}

TEST_F(AbilityContentTest, TheTowerShockwaveFiresByItselfAtTheNearestLivingEnemy) {
  GameObject& tower = *scene.FindWithTag("Tower");
  ab::Ability* shockwave = AbilityAsset("abilities/tower-shockwave");
  tower.AddComponent<ab::CurrentAbility>().ability = shockwave;
  auto& store = tower.AddComponent<Kestrow::Combat::CooldownStore>();
  Step(30);
  controller->StartGame();
  EXPECT_NEAR(store.GetTimeRemaining(shockwave), 20, 0.01) << "pre-charged when the battle starts";
  StepSeconds(19.5);
  EXPECT_FLOAT_EQ(mana->GetMana(), 100);

  // A goblin right in front of the tower: the nearest enemy when the cooldown ends.
  GameObject& goblin = scene.Instantiate(*db.FindTemplate("enemies/goblin"), {-4, -3.4f});
  Step();
  auto* health = goblin.GetComponent<Kestrow::Stats::Health>();
  double full = health->GetInitialHealth();
  ASSERT_GT(full, 0);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(mana->GetMana(), 90) << "fired once, for 10 mana";
  EXPECT_NEAR(store.GetTimeRemaining(shockwave), 19.5, 0.6) << "and cooling down again";
  EXPECT_NEAR(health->GetHealthPoints(), full * 0.9, full * 1e-6) << "10 % of its full health at tower level 1";
}
