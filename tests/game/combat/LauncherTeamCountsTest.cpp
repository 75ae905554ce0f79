// The two answers every target selection asks for, which are kept between questions: the
// number of enemies in reach (kept by the registry's index, which every enemy tells of its
// moves) and whether some launcher already aims at an enemy (a count per enemy beside the
// team table).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/Combat/LauncherRegistry.h"
#include "game/Control/EnemyRegistry.h"
#include "game/Control/SummonRegistry.h"
#include "tests/game/combat/CombatWorld.h"

namespace {

using namespace combattest;

TEST(EnemyRegistryCount, FollowsEveryEnemyThatMovesComesOrGoesAndNothingElse) {
  CombatWorld w;
  w.controller.isGameMode = false;
  EnemySetup still;
  still.speed = 0;
  EnemyController& near = w.MakeEnemy({5, kGroundY}, still);
  EnemyController& far = w.MakeEnemy({14, kGroundY}, still);
  GameObject& bystander = w.scene.CreateObject("bystander");
  const auto& registry = w.scene.System<Kestrow::Control::EnemyRegistry>();
  EXPECT_EQ(registry.CountUpToX(12.5f), 1);

  far.transform().SetPosition({12.5f, kGroundY});  // onto the bound: counted
  EXPECT_EQ(registry.CountUpToX(12.5f), 2);
  bystander.transform().SetPosition({20, 0});
  EXPECT_EQ(registry.CountUpToX(12.5f), 2);
  // More moves of other objects than the transforms remember, then one enemy step out.
  for (int i = 0; i < 200; ++i) bystander.transform().SetPosition({float(i), 0});
  near.transform().SetPosition({13, kGroundY});
  EXPECT_EQ(registry.CountUpToX(12.5f), 1);
  EXPECT_EQ(registry.CountUpToX(14), 2);  // another bound is counted afresh

  far.gameObject().SetActive(false);
  EXPECT_EQ(registry.CountUpToX(12.5f), 0);
  far.gameObject().SetActive(true);
  w.MakeEnemy({0, kGroundY}, still);
  EXPECT_EQ(registry.CountUpToX(12.5f), 2);
}

TEST(EnemyRegistryOrder, RemovalsKeepTheOthersInCreationOrderAndAReturningEnemyTakesItsOldPlace) {
  CombatWorld w;
  w.controller.isGameMode = false;
  EnemySetup still;
  still.speed = 0;
  std::vector<EnemyController*> made;
  for (int i = 0; i < 6; ++i) made.push_back(&w.MakeEnemy({float(i), kGroundY}, still));
  const auto& registry = w.scene.System<Kestrow::Control::EnemyRegistry>();
  made[1]->gameObject().SetActive(false);
  made[4]->gameObject().SetActive(false);
  made[1]->gameObject().SetActive(true);  // back before anything read the list
  made[0]->gameObject().SetActive(false);
  EXPECT_EQ(registry.size(), 4u);
  EXPECT_EQ(registry.CountUpToX(12.5f), 4);
  std::vector<EnemyController*> expected{made[1], made[2], made[3], made[5]};
  EXPECT_EQ(registry.enemies(), expected);
  made[4]->gameObject().SetActive(true);
  expected.insert(expected.begin() + 3, made[4]);
  EXPECT_EQ(registry.enemies(), expected);
  w.scene.Destroy(made[2]->gameObject());
  w.scene.Step(1.0f / 60);
  expected.erase(expected.begin() + 1);
  EXPECT_EQ(registry.enemies(), expected);
}

TEST(LauncherTeam, AnEnemyIsTakenWhileAnyEntryOfTheTableAimsAtIt) {
  CombatWorld w;
  w.controller.isGameMode = false;
  EnemySetup still;
  still.speed = 0;
  GameObject& a = w.MakeEnemy({2, kGroundY}, still).gameObject();
  GameObject& b = w.MakeEnemy({4, kGroundY}, still).gameObject();
  GameObject& first = w.scene.CreateObject("first launcher");
  GameObject& second = w.scene.CreateObject("second launcher");
  auto& team = w.team;

  team.AddTargetToDictionary(first, a);
  team.AddTargetToDictionary(second, a);
  EXPECT_TRUE(team.IsTargetAvailableForAnyLauncher(&a));
  EXPECT_FALSE(team.IsTargetAvailableForAnyLauncher(&b));
  team.AddTargetToDictionary(first, b);  // replaces the first entry: a is still held by the second
  EXPECT_TRUE(team.IsTargetAvailableForAnyLauncher(&a));
  EXPECT_TRUE(team.IsTargetAvailableForAnyLauncher(&b));
  team.RemoveFromDictionary(second);
  EXPECT_FALSE(team.IsTargetAvailableForAnyLauncher(&a));
  EXPECT_TRUE(team.IsTargetAvailableForAnyLauncher(&b));
  EXPECT_EQ(team.targetOfProjectileLauncher.size(), 1u);
  team.ClearTargets();
  EXPECT_FALSE(team.IsTargetAvailableForAnyLauncher(&b));
  EXPECT_FALSE(team.IsTargetAvailableForAnyLauncher(nullptr));
}

// Launchers that leave are swept out later, but the count and the list read as if they had
// been erased at once: the others keep the order they joined in, one that comes back is last.
TEST(LauncherRegistry, LeavingKeepsTheOthersInJoiningOrderAndAReturningLauncherComesLast) {
  CombatWorld w;
  w.controller.isGameMode = false;
  GameObject& shot = w.MakeShotTemplate();
  std::vector<ProjectileLauncher*> made;
  for (int i = 0; i < 5; ++i) made.push_back(&w.MakeLauncher({-6, float(i)}, &shot));
  const auto& registry = w.scene.System<Kestrow::Combat::LauncherRegistry>();
  made[1]->gameObject().SetActive(false);
  made[3]->gameObject().SetActive(false);
  EXPECT_EQ(registry.count(), 3);
  EXPECT_EQ(registry.launchers(), (std::vector<ProjectileLauncher*>{made[0], made[2], made[4]}));
  made[1]->gameObject().SetActive(true);
  made[0]->gameObject().SetActive(false);
  made[0]->gameObject().SetActive(true);  // back before anything read the list: still last
  EXPECT_EQ(registry.count(), 4);
  EXPECT_EQ(registry.launchers(), (std::vector<ProjectileLauncher*>{made[2], made[4], made[1], made[0]}));
  w.scene.Destroy(made[4]->gameObject());
  w.Step();
  EXPECT_EQ(registry.launchers(), (std::vector<ProjectileLauncher*>{made[2], made[1], made[0]}));
}

TEST(SummonRegistry, CountsEachSummonOnceWhileItIsIn) {
  CombatWorld w;
  auto& registry = w.scene.System<Kestrow::Control::SummonRegistry>();
  std::vector<GameObject*> summons;
  for (int i = 0; i < 4; ++i) {
    summons.push_back(&w.scene.CreateObject("summon" + std::to_string(i)));
    summons.back()->SetTag("Summon");
    registry.Add(*summons.back());
  }
  GameObject& untagged = w.scene.CreateObject("bystander");
  registry.Add(untagged);
  registry.Add(*summons[2]);
  EXPECT_EQ(registry.count(), 4);
  registry.Remove(*summons[0]);
  registry.Remove(*summons[0]);
  registry.Remove(untagged);
  EXPECT_EQ(registry.count(), 3);
  registry.Remove(*summons[3]);
  registry.Add(*summons[0]);
  EXPECT_EQ(registry.count(), 3);
  std::vector<GameObject*> in = registry.summons();
  std::sort(in.begin(), in.end());
  std::vector<GameObject*> expected{summons[0], summons[1], summons[2]};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(in, expected);
}

}  // namespace
