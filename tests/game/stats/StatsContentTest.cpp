/*
 * Loads the authored stat JSON into a fresh asset database for every test and checks the numbers
 * the game reads from it: the table of stats per class and level, the scaling assets, and the
 * health of a cloned tower. The fixture registers the types, adds the project settings, the stat
 * and level data and the tower template, and calls Resolve; the tests then look assets up in db by
 * id. The last test also instantiates the template in a scene and steps one frame before it reads
 * the components.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StorageTestFolder.h"
#include "game/GameTypes.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/Health.h"
#include "game/Stats/InfinitiveStats.h"
#include "game/Stats/Progression.h"

using Kestrow::Stats::CharacterClass;
using Kestrow::Stats::InfinitiveStats;
using Kestrow::Stats::Progression;

namespace {

namespace fs = std::filesystem;

engine::Json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return engine::Json::parse(in);
}

// The authored stat content and the tower template on their own, so this test does not depend
// on the rest of the game's content being finished.
class StatsContentTest : public ::testing::Test {
 protected:
  // Types are registered before any JSON goes in, and Resolve comes last, when the assets that may
  // refer to each other are all present. A failed ASSERT here keeps the test body from running and
  // prints the database's own report.
  void SetUp() override {
    Kestrow::RegisterGameTypes();
    engine::RegisterRenderTypes();
    const fs::path assets = KESTROW_ASSETS_DIR;
    db.AddProjectJson(ReadJson(assets / "project.json"));
    // The tower template's stored level lives under data/levels.
    for (const char* folder : {"stats", "levels"})
      for (const auto& entry : fs::recursive_directory_iterator(assets / "data" / folder)) {
        // The recursive walk also yields subfolders, which this check drops along with files of
        // other kinds.
        if (entry.path().extension() != ".json") continue;
        // The id is the path below data without its extension, with forward slashes on every
        // platform: data/stats/scaling/tower.json becomes stats/scaling/tower, the form Scaling
        // asks for.
        std::string id = fs::relative(entry.path(), assets / "data").replace_extension().generic_string();
        db.AddDataAssetJson(id, ReadJson(entry.path()));
      }
    db.AddTemplateJson("tower/tower", ReadJson(assets / "templates" / "tower" / "tower.json"));
    ASSERT_TRUE(db.Resolve()) << db.ErrorReport();
  }
  // A missing asset is recorded as a failure, but the caller still gets a valid reference to a
  // static default object, so the loop goes on to report the other kinds instead of dereferencing
  // null.
  InfinitiveStats& Scaling(const std::string& kind) {
    auto* s = db.Get<InfinitiveStats>("stats/scaling/" + kind);
    if (!s) ADD_FAILURE() << "no scaling asset for " << kind;
    static InfinitiveStats none;
    return s ? *s : none;
  }
  engine::AssetDatabase db;
};

TEST_F(StatsContentTest, TheStatTableCoversTheFirstBattlesOverTwentyLevels) {
  auto* table = db.Get<Progression>("stats/progression");
  ASSERT_NE(table, nullptr);
  for (CharacterClass c : {CharacterClass::Tower, CharacterClass::Player, CharacterClass::FlameEnt,
                           CharacterClass::KnightEnt, CharacterClass::BomberEnt, CharacterClass::Goblin,
                           CharacterClass::Orc, CharacterClass::Soldier, CharacterClass::Demon,
                           CharacterClass::Bigamachi, CharacterClass::Car}) {
    ASSERT_TRUE(table->HasClass(c)) << engine::EnumToString(c);
  }
  for (const auto& row : table->characterClasses) {
    EXPECT_FALSE(row.stats.empty()) << row.name;
    for (const auto& s : row.stats) {
      // More than twenty levels is fine; fewer fails. Zero fails the value check below as well as
      // negative, infinite and NaN entries.
      EXPECT_GE(s.levels.size(), 20u) << row.name << " " << engine::EnumToString(s.stat);
      for (float v : s.levels) EXPECT_TRUE(std::isfinite(v) && v > 0) << row.name << " " << v;
    }
  }
  // What the game reads from whom: the main player's mana pool, each starter's ability.
  EXPECT_GT(table->GetStat(Kestrow::Stats::Stat::Mana, CharacterClass::Player, 1), 0);
  for (CharacterClass c : {CharacterClass::FlameEnt, CharacterClass::KnightEnt, CharacterClass::BomberEnt})
    EXPECT_TRUE(table->HasStat(Kestrow::Stats::Stat::CooldownTime, c));
}

TEST_F(StatsContentTest, ScalingAssetsFitTheirKinds) {
  for (const char* enemy : {"goblin", "orc", "soldier", "demon", "bigamachi", "car"}) {
    InfinitiveStats& s = Scaling(enemy);
    EXPECT_TRUE(s.IsDependentEnemy()) << enemy;
    EXPECT_GT(s.baseValues.health, 0) << enemy;
    EXPECT_GT(s.baseValues.damage, 0) << enemy;
  }
  // Everything whose level the player buys has a cost that grows with each bought level.
  for (const char* owned : {"tower", "flame-ent", "knight-ent", "bomber-ent"}) {
    InfinitiveStats& s = Scaling(owned);
    EXPECT_FALSE(s.IsDependentEnemy()) << owned;
    // ASSERT leaves the whole test, so kinds listed after the first one without a cost asset are
    // not checked.
    ASSERT_NE(s.upgradeCost_U_S, nullptr) << owned;
    EXPECT_GT(s.GetUpgradeCost(), 0) << owned;
  }
  EXPECT_GT(Scaling("tower").GetHealth(), 0);
  for (const char* starter : {"flame-ent", "knight-ent", "bomber-ent"}) EXPECT_GT(Scaling(starter).GetDamage(), 0);
}

TEST_F(StatsContentTest, TheTowerTemplateStartsAtFullHealthFromItsScaling) {
  storage_test::TempFolder folder;
  // The store is bound to the temporary folder before the clone wakes, so a tower level saved
  // elsewhere cannot replace the level 1 expected below. The folder is declared first and
  // therefore outlives the scene.
  engine::BindDefaultKeyValueStore(folder.path());
  engine::GameObject* tower = db.FindTemplate("tower/tower");
  ASSERT_NE(tower, nullptr);
  engine::Scene scene;
  db.Attach(scene);
  engine::GameObject& clone = scene.Instantiate(*tower);
  scene.Step(1.0f / 60);
  auto* stats = clone.GetComponent<Kestrow::Stats::BaseStats>();
  auto* health = clone.GetComponent<Kestrow::Stats::Health>();
  ASSERT_TRUE(stats && health);
  EXPECT_EQ(stats->SaveKey(), "Tower1");
  EXPECT_EQ(stats->GetLevel(), 1);
  EXPECT_EQ(health->characterType, Kestrow::Stats::Health::CharacterType::TOWER);
  EXPECT_DOUBLE_EQ(health->GetHealthPoints(), Scaling("tower").GetHealth());
  EXPECT_EQ(health->GetBody(), &clone);
  // The hit carries red as its colour, and the sprite must show it straight after the call, with
  // no further step.
  health->TakeDamage(nullptr, 1, engine::Color{1, 0, 0, 1}, 1);
  EXPECT_EQ(clone.GetComponent<engine::SpriteRenderer>()->color, (engine::Color{1, 0, 0, 1}));
}

}  // namespace
