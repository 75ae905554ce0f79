// Target selection through the registry's index against the plain walk over every enemy:
// two identical battlefields, one selecting by the walk and one by the index, changed alike
// between selections (enemies moved, killed, deactivated and back, entries of other launchers
// added, the launcher moved, frames stepped or not) and compared after every selection, with
// everything a selection leaves behind: the target, the recorded enemy and its distance, the
// current distance, the team table and every enemy's count, the summon's animation triggers
// and the random stream.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Animator.h"
#include "tests/game/combat/CombatWorld.h"

namespace {

using namespace combattest;

uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

std::string NameOf(const GameObject* o) { return o ? o->name() : "-"; }

// One battlefield, built and changed only from its own random engine.
struct Field {
  CombatWorld w;
  std::mt19937 rng;
  engine::AnimatorController animation;
  ProjectileLauncher* launcher = nullptr;
  engine::Animator* animator = nullptr;
  std::vector<engine::Handle<EnemyController>> enemies;  // null once gone
  std::vector<GameObject*> others;  // the other launchers

  explicit Field(uint32_t seed) : rng(seed) {
    w.controller.isGameMode = false;  // every selection below is made by hand
    GameObject& shot = w.MakeShotTemplate();
    const int count = Int(1, 40);
    for (int i = 0; i < count; ++i) {
      EnemySetup setup;
      setup.speed = Chance(0.3) ? 2.0f : 0.0f;
      setup.health = 1e9;
      enemies.emplace_back(&w.MakeEnemy(Spot(), setup));
    }
    const int otherCount = Int(0, 6);
    for (int i = 0; i < otherCount; ++i) others.push_back(&w.MakeLauncher(Spot(), &shot).gameObject());
    launcher = &w.MakeLauncher(Spot(), &shot);
    launcher->isSummon = Chance(0.5);
    animation.states = {engine::AnimationState{"idle", {"idle"}, 5, true, ""},
                        engine::AnimationState{"attack", {"attack"}, 5, true, ""}};
    animation.defaultState = "idle";
    animation.transitions = {engine::AnimationTransition{"*", "attack", "attack"},
                             engine::AnimationTransition{"*", "idle", "idle"}};
    animator = &launcher->gameObject().AddComponent<engine::Animator>();
    animator->controller = &animation;
    for (auto& e : enemies)
      if (Chance(0.15)) e->GetComponent<Health>()->MakeCharacterDead();
    for (auto& e : enemies)
      if (Chance(0.1)) e->gameObject().SetActive(false);
    w.Step();
    Aim();
  }

  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
  // On a coarse grid, so that equal distances are common, and now and then on the bound.
  Vec2 Spot() {
    if (Chance(0.1)) return {ProjectileLauncher::maxEnemyPositionX, float(Int(-8, 8)) / 2};
    return {float(Int(-16, 30)) / 2, float(Int(-8, 8)) / 2};
  }
  EnemyController* AnyEnemy() { return enemies[size_t(Int(0, int(enemies.size()) - 1))].get(); }

  // Other launchers aim at enemies (at times at one that is dead or inactive).
  void Aim() {
    for (GameObject* other : others)
      if (EnemyController* e = AnyEnemy(); e && Chance(0.5)) w.team.AddTargetToDictionary(*other, e->gameObject());
  }

  // What happens between two selections of the launcher.
  void Change() {
    launcher->target.reset();  // as after a shot of a changeable launcher: what was recorded stays
    if (Chance(0.3)) launcher->transform().SetPosition(Spot());
    const int moves = Int(0, 6);
    for (int i = 0; i < moves; ++i)
      if (EnemyController* e = AnyEnemy()) e->transform().SetPosition(Spot());
    if (EnemyController* e = AnyEnemy(); e && Chance(0.3)) e->GetComponent<Health>()->TakeDamage(nullptr, 1e12);
    if (EnemyController* e = AnyEnemy(); e && Chance(0.2)) e->gameObject().SetActive(false);
    if (EnemyController* e = AnyEnemy(); e && Chance(0.2)) e->gameObject().SetActive(true);
    if (Chance(0.5)) Aim();
    if (EnemyController* e = AnyEnemy(); e && Chance(0.3))
      w.team.AddTargetToDictionary(launcher->gameObject(), e->gameObject());
    if (Chance(0.1)) w.team.ClearTargets();
    if (Chance(0.4)) w.Step(Int(1, 30));  // dead ones leave after their spin
    if (Chance(0.3)) animator->SetTrigger("attack");
  }

  std::string State() {
    std::ostringstream s;
    s << "target " << NameOf(launcher->target.get()) << " recorded " << NameOf(launcher->NearestRecorded());
    if (launcher->NearestRecorded()) s << " at " << Bits(launcher->NearestDistance());
    s << " current " << Bits(launcher->currentDistance) << " idle " << animator->IsTriggerSet("idle") << " attack "
      << animator->IsTriggerSet("attack") << "\ntable";
    for (auto& [who, whom] : w.team.targetOfProjectileLauncher) s << ' ' << NameOf(who.get()) << '>' << NameOf(whom.get());
    s << "\ncounts";
    for (auto& e : enemies) s << ' ' << (e ? e->aimingLaunchers() : -1);
    s << "\nnext draw " << engine::Random().Range(0, 1 << 30);
    return s.str();
  }
};

TEST(LauncherSelection, TheIndexChoosesAsTheWalkOverEveryEnemyDoes) {
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    auto byWalk = std::make_unique<Field>(seed);
    auto byIndex = std::make_unique<Field>(seed);
    for (int round = 0; round < 8; ++round) {
      const uint64_t draw = uint64_t(seed) * 1000 + uint64_t(round);
      engine::Random().Seed(draw);
      byWalk->launcher->SelectTargetByWalk();
      const std::string expected = byWalk->State();
      engine::Random().Seed(draw);
      byIndex->launcher->SelectTarget();
      ASSERT_EQ(byIndex->State(), expected) << "seed " << seed << " round " << round;
      engine::Random().Seed(draw + 1);
      byWalk->Change();
      engine::Random().Seed(draw + 1);
      byIndex->Change();
    }
  }
}

}  // namespace
