/*
 * Checks how a spawner table turns a wave number into a spawner, first on a table built in code
 * and then on JSON content with deliberate mistakes. The fixture gives each spawner's object a
 * name that tells its role, so a choice can be compared as text through Chosen. The JSON test goes
 * through the database instead, where the mistakes have to surface when references are resolved.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "game/GameTypes.h"
#include "game/Spawner/EnemySpawner.h"
#include "game/Spawner/SpawnerData.h"

using Kestrow::Spawner::EnemySpawner;
using Kestrow::Spawner::SpawnerData;

namespace {

class SpawnerDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The id serves twice: as the key used to wire the table below and as the object name that
    // Chosen returns.
    for (const char* id : {"early", "early-boss", "mid", "mid-boss", "late", "late-boss", "endless", "endless-boss"}) {
      engine::GameObject& t = db.CreateTemplate(id);
      spawners[id] = &t.AddComponent<EnemySpawner>();
    }
    // Entries from wave 2, 6 and 11: wave 1 falls back to the first entry.
    table.spawnerData = {{spawners["early"], spawners["early-boss"], 2},
                         {spawners["mid"], spawners["mid-boss"], 6},
                         {spawners["late"], spawners["late-boss"], 11}};
    table.infinitiveLevel = 21;
    table.infinitiveSpawner = spawners["endless"];
    table.bossSpawner = spawners["endless-boss"];
  }

  // Takes the wave as players count it and passes the zero-based index. A null choice becomes
  // "none", so it can be compared like a name.
  std::string Chosen(int wave) {
    EnemySpawner* s = table.SelectSpawner(wave - 1);
    return s ? s->gameObject().name() : "none";
  }

  // Must stay above table, whose initializer creates its asset in this database. The map holds
  // plain pointers to components on db's templates.
  engine::AssetDatabase db;
  SpawnerData& table = db.CreateAsset<SpawnerData>("spawner/table");
  std::map<std::string, EnemySpawner*> spawners;
};

}  // namespace

TEST_F(SpawnerDataTest, PicksTheEntryOfTheWaveAndItsBossSpawnerEveryFifthWave) {
  struct Case {
    int wave;
    const char* expected;
  };
  // The cases sit on both sides of each threshold: wave 10 still belongs to the entry from 6 and
  // is a multiple of five, so it gives "mid-boss", while 11 moves on to "late". Wave 20 is the
  // last served by the table.
  for (Case c : {Case{1, "early"}, Case{4, "early"}, Case{5, "early-boss"}, Case{6, "mid"}, Case{9, "mid"},
                 Case{10, "mid-boss"}, Case{11, "late"}, Case{15, "late-boss"}, Case{19, "late"},
                 Case{20, "late-boss"}, Case{21, "endless"}, Case{25, "endless-boss"}, Case{26, "endless"},
                 Case{1000, "endless-boss"}})
    EXPECT_EQ(Chosen(c.wave), c.expected) << "wave " << c.wave;
}

TEST_F(SpawnerDataTest, AnEmptyTableChoosesNothingAndSaysSo) {
  // Clears the entries alone; infinitiveLevel and the two endless spawners stay set, which is why
  // wave 21 still finds one.
  table.spawnerData.clear();
  engine::LogCapture log;
  EXPECT_EQ(Chosen(3), "none");
  // The message counts waves from 1: the call passed index 2.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "wave 3"));
  EXPECT_EQ(Chosen(21), "endless") << "the endless phase does not need the table";
}

TEST(SpawnerDataContent, ReportsATableThatCannotServeEveryWave) {
  // The JSON below names its component and asset types as text, so the game types are registered
  // first.
  Kestrow::RegisterGameTypes();
  engine::AssetDatabase db;
  db.AddTemplateJson("spawner/a", engine::Json::parse(R"({"components": [{"type": "Kestrow.Spawner.EnemySpawner",
      "wawes": [{"enemies": []}]}]})"));
  // Three mistakes at once: the second entry has no bossSpawner, its waweLevel 2 follows a 5, and
  // infinitiveSpawner is absent. The first entry is complete, so the entry errors point at index
  // 1.
  db.AddDataAssetJson("spawner/table", engine::Json::parse(R"({"type": "Kestrow.Spawner.SpawnerData",
      "spawnerData": [{"enemySpawner": "$spawner/a", "bossSpawner": "$spawner/a", "waweLevel": 5},
                      {"enemySpawner": "$spawner/a", "waweLevel": 2}],
      "infinitiveLevel": 21, "bossSpawner": "$spawner/a"})"));
  // Resolving must fail without stopping at the first mistake, as the report has to name all
  // three.
  EXPECT_FALSE(db.Resolve());
  std::string report = db.ErrorReport();
  EXPECT_NE(report.find("spawnerData/1: enemySpawner and bossSpawner"), std::string::npos) << report;
  EXPECT_NE(report.find("spawnerData/1: waweLevel"), std::string::npos) << report;
  EXPECT_NE(report.find("infinitiveSpawner"), std::string::npos) << report;
}
