/*
 * Checks the clean-up functions against a populated field, then the refill of mana and cooldowns.
 * For the removals, Field builds a scene with seven objects, the function runs once, and Left()
 * lists the survivors before and after one frame. Destruction waits for the end of the frame, so
 * both lists matter: the first must still be complete, the second must lack just the right
 * objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/Ability/Ability.h"
#include "game/Combat/CooldownStore.h"
#include "game/Combat/Projectile.h"
#include "game/Core/ResetMethods.h"
#include "game/Mana.h"
#include "game/Spawner/EnemySpawner.h"

namespace reset = Kestrow::Core::ResetMethods;
using engine::GameObject;
using engine::Handle;

namespace {

// One object of every kind the clean-up knows, so each function shows what it leaves alone.
struct Field {
  // Comes first because the initialisers of the handles below create objects in it, and members
  // are built in declaration order.
  engine::Scene scene;
  Handle<GameObject> summon = Make("Summon");
  Handle<GameObject> enemy = Make("Enemy");
  Handle<GameObject> enemyShot = Shot(true);
  Handle<GameObject> playerShot = Shot(false);
  Handle<GameObject> effect = Make("AbilityObject");
  Handle<GameObject> spawner = MakeSpawner();
  Handle<GameObject> bystander = Make("Untagged");

  GameObject& Make(const char* tag) {
    GameObject& o = scene.CreateObject(tag);
    o.SetTag(tag);
    return o;
  }
  GameObject& Shot(bool fromEnemy) {
    GameObject& o = Make("Projectile");
    o.AddComponent<Kestrow::Combat::Projectile>().isEnemyProjectile = fromEnemy;
    return o;
  }
  GameObject& MakeSpawner() {
    GameObject& o = scene.CreateObject("spawner");
    o.AddComponent<Kestrow::Spawner::EnemySpawner>().wawes.resize(1);
    return o;
  }
  std::string Left() const {
    std::string left;
    // A handle tests false once its object is destroyed, so names drop out while the rest keep
    // this fixed order, which lets the tests compare plain strings.
    for (auto [name, h] : {std::pair{"summon", summon}, {"enemy", enemy}, {"enemyShot", enemyShot},
                           {"playerShot", playerShot}, {"effect", effect}, {"spawner", spawner},
                           {"bystander", bystander}})
      if (h) left += std::string(left.empty() ? "" : " ") + name;
    return left;
  }
};

}  // namespace

TEST(ResetMethods, EachRemovesItsKindAtTheEndOfTheFrame) {
  struct Case {
    const char* name;
    void (*run)(engine::Scene&);
    const char* left;
  };
  // Removing the enemies takes the enemy shot too but leaves the player's, while the projectile
  // clean-up takes both.
  for (Case c : {Case{"summons", reset::DestroySummonsIfExist,
                      "enemy enemyShot playerShot effect spawner bystander"},
                 Case{"enemies", reset::DestroyEnemiesWithProjectile, "summon playerShot effect spawner bystander"},
                 Case{"projectiles", reset::DestroyProjectilesIfExist, "summon enemy effect spawner bystander"},
                 Case{"ability objects", reset::DestroyAbilityObjects,
                      "summon enemy enemyShot playerShot spawner bystander"},
                 Case{"spawner", reset::DestroyEnemySpawnerPrefab,
                      "summon enemy enemyShot playerShot effect bystander"}}) {
    // A new field for each case, since the previous run has already removed objects from its own.
    Field field;
    c.run(field.scene);
    EXPECT_EQ(field.Left(), "summon enemy enemyShot playerShot effect spawner bystander") << c.name << ": not yet";
    field.scene.Step(1.0f / 60);
    EXPECT_EQ(field.Left(), c.left) << c.name;
  }
}

TEST(ResetMethods, ManaAndCooldownsAreRefilled) {
  engine::Scene scene;
  GameObject& player = scene.CreateObject("player");
  auto& mana = player.AddComponent<Kestrow::Mana>();
  mana.maxMana = 80;
  mana.mana = 5;
  Kestrow::Ability::Ability ability;
  auto& store = scene.CreateObject("ent").AddComponent<Kestrow::Combat::CooldownStore>();
  store.StartCooldown(&ability, 12);
  reset::MaximizeManaAndCooldownTime(scene);
  // Read with no Step in between: unlike the removals, the refill takes effect within the call.
  EXPECT_FLOAT_EQ(mana.GetMana(), 80);
  EXPECT_FLOAT_EQ(store.GetTimeRemaining(&ability), 0);
}
