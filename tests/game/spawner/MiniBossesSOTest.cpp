/*
 * Fills a mini-boss table by hand and checks both ways of reading it: listing the entries of one
 * tier, and drawing one entry weighted by its chance. The fixture creates a new database for each
 * test, and the table stores pointers to templates made in it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/MiniBossesSO.h"

using Kestrow::BossType;
using Kestrow::MiniBossesSO;

namespace {

class MiniBossesTest : public ::testing::Test {
 protected:
  engine::GameObject& Template(const char* name) { return db.CreateTemplate(name); }
  engine::AssetDatabase db;
  MiniBossesSO& table = db.CreateAsset<MiniBossesSO>("spawner/minibosses");
};

}  // namespace

TEST_F(MiniBossesTest, GetBossesListsOneTierInTableOrder) {
  auto &a = Template("a"), &b = Template("b"), &c = Template("c");
  table.bossData = {{&a, BossType::ThirdLevel, 25}, {&b, BossType::SecondLevel, 25}, {&c, BossType::ThirdLevel, 25}};
  EXPECT_EQ(table.GetBosses(BossType::ThirdLevel), (std::vector<engine::GameObject*>{&a, &c}));
  EXPECT_EQ(table.GetBosses(BossType::SecondLevel), (std::vector<engine::GameObject*>{&b}));
  // A tier without entries gives an empty list.
  EXPECT_TRUE(table.GetBosses(BossType::Car).empty());
}

TEST_F(MiniBossesTest, SelectRandomEnemyKeepsEachEntryByItsChance) {
  auto &often = Template("often"), &rarely = Template("rarely");
  table.bossData = {{&often, BossType::Car, 100}, {&rarely, BossType::Car, 25}};
  engine::Random().Seed(11);
  std::map<std::string, int> picks;
  // Entries are picked evenly, then kept by chance: 0.5 against 0.125 per draw, and 0.5 / 0.625 =
  // 0.8. The spread over 20000 picks is about 0.003, so 0.015 leaves ample room.
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) ++picks[table.SelectRandomEnemy()->name()];
  // Accepted with probability 1 and 1/4 per draw: 4 to 1.
  EXPECT_NEAR(double(picks["often"]) / draws, 0.8, 0.015);
}

TEST_F(MiniBossesTest, AFractionalChanceStillWinsSometimes) {
  auto& faint = Template("faint");
  table.bossData = {{&faint, BossType::Car, 0.5f}};
  // A refused roll is drawn again rather than returned as null. Cutting 0.5 down to an integer
  // would make it 0 and rule the entry out.
  EXPECT_EQ(table.SelectRandomEnemy(), &faint) << "kept on a roll of 0, one draw in a hundred";
}

TEST_F(MiniBossesTest, ATableWithoutAPositiveChanceGivesNoMiniBoss) {
  auto& never = Template("never");
  for (float chance : {0.0f, -10.0f}) {
    // With no chance above 0, redrawing could never end, so such a table has to give null instead.
    table.bossData = {{&never, BossType::Car, chance}, {&never, BossType::Car, 0}};
    engine::LogCapture log;
    EXPECT_EQ(table.SelectRandomEnemy(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no entry with a chance above 0"));
  }
  table.bossData.clear();
  engine::LogCapture log;
  EXPECT_EQ(table.SelectRandomEnemy(), nullptr);
}
