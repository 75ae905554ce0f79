/*
 * Loads the real game content into a fresh asset database for each test and checks the authored
 * battle plans against the tables they refer to. Plans are fetched through SelectSpawner, which
 * takes a zero-based index, so the loops count waves from 1 and pass wave - 1. One test weighs the
 * plans against each other, one looks up the mini-bosses they ask for by type and character class,
 * and one checks the crews of both car tables. The scene is not run: the tests read templates and
 * assets as loaded.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/Combat/CarControl.h"
#include "game/MiniBossesSO.h"
#include "game/Spawner/EnemySpawner.h"
#include "game/Spawner/SpawnerData.h"
#include "game/Stats/BaseStats.h"
#include "game/spawner/ContentSupport.h"

using Kestrow::BossType;
using Kestrow::Spawner::EnemySpawner;

namespace {

// Multiplies the two amounts of each enemy group and sums the products over the sub-waves, so a
// group with waweAmount 2 and baseEnemyAmount 3 adds 6. Mini-bosses are left out, so a plan that
// grows by its bosses alone does not count as harder.
int EnemyCount(const EnemySpawner& s) {
  int n = 0;
  for (const auto& w : s.wawes)
    for (const auto& g : w.enemies) n += g.waweAmount * g.baseEnemyAmount;
  return n;
}

class SpawnerContentTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the bodies can use db without
  // asking whether it loaded.
  void SetUp() override { ASSERT_TRUE(spine_test::LoadGameContent(db)); }
  engine::AssetDatabase db;
};

}  // namespace

TEST_F(SpawnerContentTest, EveryWaveHasAPlanThatGrowsWithTheWaves) {
  auto* table = db.Get<Kestrow::Spawner::SpawnerData>("spawner/spawner-data");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->infinitiveLevel, 21);
  // Ordinary and boss plans climb in two separate sequences. Starting both at 0 also demands at
  // least one enemy from the first plan of each.
  int lastOrdinary = 0, lastBoss = 0;
  std::set<const EnemySpawner*> seen;
  for (int wave = 1; wave <= 40; ++wave) {
    EnemySpawner* s = table->SelectSpawner(wave - 1);
    ASSERT_NE(s, nullptr) << "wave " << wave;
    EXPECT_FALSE(s->gameObject().activeSelf()) << "a spawner starts only once it is configured";
    EXPECT_EQ(s->hasBoss, wave % 5 == 0) << "wave " << wave;
    // Several waves share a plan. It is weighed at its first appearance, because comparing it with
    // its own count would fail the strict greater-than.
    if (!seen.insert(s).second) continue;
    // A reference, so the assignment at the end of the loop updates the matching sequence: wave 5
    // moves lastBoss, and wave 6 is still compared with lastOrdinary.
    int& last = wave % 5 == 0 ? lastBoss : lastOrdinary;
    EXPECT_GT(EnemyCount(*s), last) << "wave " << wave << " is no harder than the plan before it";
    last = EnemyCount(*s);
  }
  EXPECT_EQ(seen.size(), 8u);

  // The first battle is gentle: a few sub-waves of a few enemies, no mini-bosses.
  const EnemySpawner& first = *table->SelectSpawner(0);
  EXPECT_GE(first.wawes.size(), 2u);
  EXPECT_LE(first.wawes.size(), 3u);
  for (const auto& w : first.wawes)
    for (const auto& g : w.enemies) {
      // The limit holds for one group, not for the whole sub-wave: two groups of 3 would pass.
      EXPECT_LE(g.waweAmount * g.baseEnemyAmount, 3);
      EXPECT_FALSE(g.hasMiniBoss);
    }
}

TEST_F(SpawnerContentTest, EveryMiniBossTierThePlansAskForHasItsKind) {
  auto* miniBosses = db.Get<Kestrow::MiniBossesSO>("spawner/mini-bosses");
  auto* cars = db.Get<Kestrow::MiniBossesSO>("spawner/cars");
  auto* demonCars = db.Get<Kestrow::MiniBossesSO>("spawner/demon-cars");  // the endless boss waves'
  ASSERT_NE(miniBosses, nullptr);
  auto classOf = [](const engine::GameObject& o) { return o.GetComponent<Kestrow::Stats::BaseStats>()->characterClass; };
  for (auto* carTable : {cars, demonCars}) {
    ASSERT_NE(carTable, nullptr);
    // Asks for a pick before looking at the entries, since a loop over an empty table would pass
    // with nothing checked.
    ASSERT_NE(carTable->SelectRandomEnemy(), nullptr);
    for (const auto& entry : carTable->GetBossData())
      EXPECT_EQ(classOf(*entry.miniBoss), Kestrow::Stats::CharacterClass::Car);
  }

  auto* table = db.Get<Kestrow::Spawner::SpawnerData>("spawner/spawner-data");
  // Ends at 25, the one wave in this range that expects the demon cars. Wave 20 is also a boss
  // wave but still expects the ordinary car table.
  for (int wave = 1; wave <= 25; ++wave) {
    const EnemySpawner& s = *table->SelectSpawner(wave - 1);
    EXPECT_EQ(s.miniBossData, miniBosses);
    EXPECT_EQ(s.carsData, wave >= 25 && wave % 5 == 0 ? demonCars : cars) << "wave " << wave;
    for (const auto& w : s.wawes)
      for (const auto& g : w.enemies) {
        // Cars are drawn from carsData, compared above, so they have no entry to find among the
        // mini-bosses.
        if (!g.hasMiniBoss || g.bossType == BossType::Car) continue;
        bool found = false;
        // One match is enough: a tier may hold bosses of several classes, and the group needs one
        // of its own enemy's class.
        for (engine::GameObject* boss : miniBosses->GetBosses(g.bossType))
          found = found || classOf(*boss) == classOf(g.enemyType->gameObject());
        EXPECT_TRUE(found) << s.gameObject().name() << ": no " << engine::EnumToString(g.bossType) << " mini-boss for "
                           << g.enemyType->gameObject().name();
      }
  }
}

TEST_F(SpawnerContentTest, EveryCarTableSendsACarWithThreeSeatsAndAHeadForEachKind) {
  using Kestrow::Stats::CharacterClass;
  auto classOf = [](const engine::GameObject& o) { return o.GetComponent<Kestrow::Stats::BaseStats>()->characterClass; };
  for (const char* id : {"spawner/cars", "spawner/demon-cars"})
    for (const auto& entry : db.Get<Kestrow::MiniBossesSO>(id)->GetBossData()) {
      const std::string who = std::string(id) + ": " + entry.miniBoss->name();
      auto* car = entry.miniBoss->GetComponent<Kestrow::Combat::CarControl>();
      ASSERT_NE(car, nullptr) << who;
      for (const auto& anchor : {car->head1, car->head2, car->head3}) EXPECT_TRUE(anchor) << who;
      for (const auto& head : {car->goblinHead, car->bigamachiHead, car->soldierHead, car->orcHead, car->demonHead})
        EXPECT_TRUE(head) << who;
      // A demon car names its passenger in demon instead of the enemies list, so the order check
      // below does not apply to it.
      if (car->isDemonCar) {
        ASSERT_TRUE(car->demon) << who;
        EXPECT_EQ(classOf(*car->demon), CharacterClass::Demon) << who;
        continue;
      }
      // The heads follow the list's order, so the list is authored in that order.
      std::vector<CharacterClass> kinds;
      for (const auto& passenger : car->enemies) kinds.push_back(classOf(*passenger));
      // Comparing whole vectors pins number and order together: a missing Goblin fails, and so
      // does an Orc listed before the Soldier.
      EXPECT_EQ(kinds, (std::vector<CharacterClass>{CharacterClass::Goblin, CharacterClass::Bigamachi,
                                                     CharacterClass::Soldier, CharacterClass::Orc}))
          << who;
    }
}
