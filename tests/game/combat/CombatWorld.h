/*
 * The world is set up by the order of its members: the store is bound to a temporary folder first,
 * then the database, the scene and the fixed objects are made. The constructor attaches the
 * database, runs one frame so that components start, and only then turns battle on. After that a
 * test calls the Make helpers, which turn plain values into components and stat assets, and moves
 * time on with Step or StepSeconds; nothing advances by itself. Enemies and launchers stand in the
 * scene at once, while a shot template does nothing until Fire or a launcher makes a copy of it.
 */
#pragma once
// A small battlefield for the combat tests, built in code: the game-mode controller (put into
// battle by hand), a tower at x = -8 on the ground line, the launchers' team table, and
// helpers that make enemies, launchers and projectile templates with plain numbers, so each
// test reads its timings straight off the values it sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StorageTestFolder.h"
#include "game/Combat/Projectile.h"
#include "game/Combat/ProjectileLauncher.h"
#include "game/Combat/ProjectileLauncherTeamControl.h"
#include "game/Control/EnemyController.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/GameTypes.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/Health.h"
#include "game/Stats/InfinitiveStats.h"
#include "game/Stats/Progression.h"

namespace combattest {

using engine::GameObject;
using engine::Vec2;
using Kestrow::Combat::Projectile;
using Kestrow::Combat::ProjectileLauncher;
using Kestrow::Control::EnemyController;
using Kestrow::Stats::Health;

// A binary fraction: walking 2 units per second moves exactly 1/32 per frame, and waits of
// 0.25 s, 0.5 s, 1 s end on whole frames.
constexpr float kFrame = 1.0f / 64.0f;
// With a box 2 units wide around it, the tower reaches from x = -9 to x = -7.
constexpr float kTowerX = -8;
constexpr float kGroundY = -3.5f;

struct EnemySetup {
  float speed = 2;
  float hitRate = 2;
  double damage = 10;
  double health = 100;
  float hitDistance = 2;
  // 0.5 s is 32 frames of 1/64 s.
  float damageDelay = 0.5f;
  GameObject* projectile = nullptr;  // template; set: a thrower
  float projectileDelay = 0;
  Kestrow::EnemyType type = Kestrow::EnemyType::Normal;
};

struct ShotSpec {
  float speed = 10;
  float throwingDelay = 0;
  float throwingTolerance = 0;
  float destroyingTolerance = 0.2f;
  bool isStuckable = false;
  bool isGuided = false;
  bool isExplosive = false;
  // Copied into the template even when isExplosive is false.
  float radius = 2.5f;
  std::string layer = "Default";
};

class CombatWorld {
 public:
  // As the first member it is destroyed last, after the scene and the database that may still use
  // the store kept in it.
  storage_test::TempFolder folder;
  // The comma expression binds the store for its side effect and then yields true. Done as a
  // member initialiser, it runs before db and scene are built; the constructor body would be too
  // late for that.
  bool storeBound = (engine::BindDefaultKeyValueStore(folder.path()), true);
  engine::AssetDatabase db;
  engine::Scene scene;
  Kestrow::Stats::Progression& progression = db.CreateAsset<Kestrow::Stats::Progression>("stats/progression");

  GameObject& controllerObject = Tagged("GameController", "GameController");
  Kestrow::Core::ShowHideGameobjects& controller = controllerObject.AddComponent<Kestrow::Core::ShowHideGameobjects>();
  GameObject& tower = Tagged("Tower", "Tower");
  Health& towerHealth = MakeTowerHealth();
  GameObject& teamObject = scene.CreateObject("Launcher Team");
  Kestrow::Combat::ProjectileLauncherTeamControl& team =
      teamObject.AddComponent<Kestrow::Combat::ProjectileLauncherTeamControl>();

  CombatWorld() {
    Kestrow::RegisterGameTypes();
    // A fixed seed makes random results repeat from one run to the next.
    engine::Random().Seed(11);
    db.Attach(scene);
    Step();  // everything above starts
    // Set after the first frame, so it holds whatever the controller did with the flag while
    // starting.
    controller.isGameMode = true;
  }

  // ---- enemies ---------------------------------------------------------------------------------

  // An enemy of its own class row and scaling, built inactive and woken at `position`.
  EnemyController& MakeEnemy(Vec2 position, const EnemySetup& setup = {}) {
    GameObject& e = scene.CreateObject("enemy" + std::to_string(++enemyCount_));
    // While the object is inactive its components do not wake as they are added. They wake
    // together at the end, when fields, stats, health and colliders are all in place; on an active
    // object they would wake with default values.
    e.SetActive(false);
    e.SetTag("Enemy");
    e.transform().SetPosition(position);
    // This local hides the member of the same name: inside this function, controller is the
    // enemy's and not the game mode's.
    auto& controller = e.AddComponent<EnemyController>();
    controller.hitDistance = setup.hitDistance;
    controller.damageDelay = setup.damageDelay;
    controller.projectile = setup.projectile;
    controller.projectileDelay = setup.projectileDelay;
    controller.enemyType = setup.type;
    auto& stats = e.AddComponent<Kestrow::Stats::BaseStats>();
    // Must match the class of the row made by RowFor, whose default is also Goblin. To use another
    // class here, pass it to RowFor too, or the progression has no row for this enemy.
    stats.characterClass = Kestrow::Stats::CharacterClass::Goblin;
    stats.progression = &RowFor(setup.speed, setup.hitRate);
    stats.infinitiveData = &Scaling(setup.damage, setup.health);
    auto& health = e.AddComponent<Health>();
    health.characterType = Health::CharacterType::ENEMY;
    auto& body = e.AddComponent<engine::Rigidbody2D>();
    // Without gravity the enemy stays at the height it was given, with no ground collider needed.
    body.SetGravityScale(0);
    body.SetFreezeRotation(true);
    auto& feet = e.AddComponent<engine::BoxCollider2D>();
    feet.SetIsTrigger(true);
    feet.SetSize({0.6f, 0.2f});
    // Each offset is half the collider's height, so both shapes start at the object's position:
    // the feet box covers 0 to 0.2 above it and the capsule 0 to 1. The position is therefore the
    // point where the enemy stands.
    feet.SetOffset({0, 0.1f});
    auto& capsule = e.AddComponent<engine::CapsuleCollider2D>();
    capsule.SetIsTrigger(true);
    capsule.SetSize({0.7f, 1.0f});
    capsule.SetOffset({0, 0.5f});
    e.SetActive(true);
    return controller;
  }

  // ---- the player's side -----------------------------------------------------------------------

  GameObject& MakeShotTemplate(const ShotSpec& setup = {}) {
    GameObject& t = db.CreateTemplate("shots/shot" + std::to_string(++templateCount_));
    t.SetTag("Projectile");
    // A negative result of the name lookup becomes layer 0.
    t.SetLayer(std::max(0, engine::LayerFromName(setup.layer)));
    auto& p = t.AddComponent<Projectile>();
    p.speed = setup.speed;
    p.throwingDelay = setup.throwingDelay;
    p.throwingTolerance = setup.throwingTolerance;
    p.destroyingTolerance = setup.destroyingTolerance;
    p.isStuckable = setup.isStuckable;
    p.isGuided = setup.isGuided;
    p.explosiveSettings.isExplosive = setup.isExplosive;
    p.explosiveSettings.areaAffectRadius = setup.radius;
    // A kinematic body is not moved by gravity or forces, so the flight depends on the
    // projectile's own code.
    t.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& c = t.AddComponent<engine::CircleCollider2D>();
    c.SetIsTrigger(true);
    c.SetRadius(0.1f);
    return t;
  }

  ProjectileLauncher& MakeLauncher(Vec2 position, GameObject* shot, float hitRate = 1, bool changeable = false) {
    GameObject& o = scene.CreateObject("launcher" + std::to_string(++launcherCount_));
    // Kept inactive for the same reason as an enemy: the launcher must wake with its shot and hit
    // rate already set.
    o.SetActive(false);
    o.SetTag("Ent");
    o.transform().SetPosition(position);
    auto& stats = o.AddComponent<Kestrow::Stats::BaseStats>();
    stats.characterClass = Kestrow::Stats::CharacterClass::FlameEnt;
    // Base damage 25 and health 0; a launcher gets no Health component. No progression is assigned
    // either, and the hit rate is set on the launcher itself.
    stats.infinitiveData = &Scaling(25, 0);
    auto& launcher = o.AddComponent<ProjectileLauncher>();
    launcher.projectile = shot;
    launcher.hitRate = hitRate;
    launcher.isTargetChangeable = changeable;
    o.SetActive(true);
    return launcher;
  }

  // A shot made straight from a template and configured as a firer would.
  Projectile& Fire(GameObject& shotTemplate, Vec2 from, GameObject* target, double damage = 10,
                   GameObject* parent = nullptr) {
    GameObject& shot = scene.Instantiate(shotTemplate, from, 0);
    auto* p = shot.GetComponent<Projectile>();
    // Done before any frame can run, so the shot never moves without its target and damage.
    p->ProjectileConfiguration(parent, target, damage);
    return *p;
  }

  // ---- time --------------------------------------------------------------------------------------

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(kFrame);
  }
  // Rounds to the nearest whole frame: 0.3 s is 19.2 frames and runs 19, 0.32 s is 20.48 and runs
  // 20. Choose multiples of 1/64 s where the exact frame matters.
  void StepSeconds(double seconds) { Step(int(seconds / double(kFrame) + 0.5)); }
  double Now() const { return scene.time().time; }

  // Searched anew on each call. Do not keep the pointers across a step, since a shot may be
  // destroyed in it.
  std::vector<Projectile*> Shots() const { return scene.FindObjectsOfType<Projectile>(); }

  // A scaling asset and a stat row of their own, for units built by the tests.
  Kestrow::Stats::InfinitiveStats& Scaling(double damage, double health) {
    auto& s = db.CreateAsset<Kestrow::Stats::InfinitiveStats>("stats/scaling" + std::to_string(++assetCount_));
    s.baseValues.damage = damage;
    s.baseValues.health = health;
    s.data = {1, 1, 1, 1};
    return s;
  }

  Kestrow::Stats::Progression& RowFor(float speed, float hitRate,
                                      Kestrow::Stats::CharacterClass cls = Kestrow::Stats::CharacterClass::Goblin) {
    auto& p = db.CreateAsset<Kestrow::Stats::Progression>("stats/row" + std::to_string(++assetCount_));
    Kestrow::Stats::ProgressionCharacterClass row;
    row.characterClass = cls;
    // One value per stat, in a progression that holds this single row.
    row.stats = {{Kestrow::Stats::Stat::Speed, {speed}}, {Kestrow::Stats::Stat::HitRate, {hitRate}}};
    p.characterClasses = {row};
    return p;
  }

 private:
  GameObject& Tagged(const char* name, const char* tag) {
    GameObject& o = scene.CreateObject(name);
    o.SetTag(tag);
    return o;
  }

  Health& MakeTowerHealth() {
    tower.transform().SetPosition({kTowerX, kGroundY});
    tower.AddComponent<Kestrow::Stats::BaseStats>().infinitiveData = &Scaling(0, 1000);
    auto& box = tower.AddComponent<engine::BoxCollider2D>();
    box.SetSize({2, 5});
    // Half the height of 5 lifts the box so that it stands on the ground line, from y = -3.5 to y
    // = 1.5.
    box.SetOffset({0, 2.5f});
    auto& h = tower.AddComponent<Health>();
    h.characterType = Health::CharacterType::TOWER;
    return h;
  }

  int enemyCount_ = 0, templateCount_ = 0, launcherCount_ = 0, assetCount_ = 0;
};

}  // namespace combattest
