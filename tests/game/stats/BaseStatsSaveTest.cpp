/*
 * Checks how a character's scaling rates pass through a save. CaptureAsJToken writes them as JSON
 * text inside a JSON record, and RestoreFromJToken reads such a record back into the
 * InfinitiveStats object that the character points to. The fixture wakes a tower with known rates;
 * the tests then feed it a state and compare the object's data with what it held before. Input
 * that cannot be used has to leave those rates alone.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/Stats/InfinitiveStats.h"
#include "tests/game/stats/StatsFixture.h"

using namespace statstest;
using engine::Json;
using engine::LogCapture;
using engine::LogLevel;
using Kestrow::Stats::InfinitiveData;
using Kestrow::Stats::InfinitiveStats;

namespace {

class BaseStatsSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 3.0000000000000004 is the next double above 3, so a save that rounds its numbers fails the
    // round trip.
    scaling.data = {1.25, 0.1, 3.0000000000000004, 7};
    tower = MakeCharacter(scene, CharacterClass::Tower);
    tower.stats->infinitiveData = &scaling;
    Wake(scene, tower);
  }
  engine::Scene scene;
  InfinitiveStats scaling;
  Character tower;
};

TEST_F(BaseStatsSaveTest, RecordHoldsPowerDataTextTopLevelAndUnderClassPlusLevel) {
  Json record = tower.stats->CaptureAsJToken();
  ASSERT_TRUE(record.is_object());
  ASSERT_EQ(record.size(), 2u);
  // Sorted by bytes, "Tower1" would come first, so this also shows that the record keeps the order
  // in which it was written.
  EXPECT_EQ(record.begin().key(), "powerData");
  ASSERT_TRUE(record["powerData"].is_string());
  ASSERT_TRUE(record.contains("Tower1"));
  EXPECT_EQ(record["Tower1"], (Json{{"powerData", record["powerData"]}}));

  // The value is text that itself holds JSON, so it needs a second parse.
  Json text = Json::parse(record["powerData"].get<std::string>());
  std::vector<std::string> keys;
  for (auto it = text.begin(); it != text.end(); ++it) keys.push_back(it.key());
  // Alphabetical order would put abilityDamage first; the expected order is the one the rates are
  // written in.
  EXPECT_EQ(keys, (std::vector<std::string>{"damage", "abilityDamage", "health", "upgradeCost"}));
}

TEST_F(BaseStatsSaveTest, RoundTripThroughSaveFileTextRestoresTheExactRates) {
  const InfinitiveData saved = scaling.GetData();
  std::string file = Json{{"Kestrow.Stats.BaseStats", tower.stats->CaptureAsJToken()}}.dump(2);
  // Overwrites all four rates, so the comparison can pass only if the restore brings them back.
  scaling.data = {9, 9, 9, 9};
  tower.stats->RestoreFromJToken(Json::parse(file)["Kestrow.Stats.BaseStats"]);
  EXPECT_EQ(scaling.GetData(), saved);  // bit-exact doubles
}

TEST_F(BaseStatsSaveTest, OnlyTheNestedRecordIsRead) {
  // The two places hold different rates, so the result tells which one was read: 5, 5, 5, 5 would
  // mean the top level.
  Json state = {{"powerData", InfinitiveData{5, 5, 5, 5}.ToJsonText()},
                {"Tower1", {{"powerData", InfinitiveData{2, 3, 4, 5}.ToJsonText()}}}};
  tower.stats->RestoreFromJToken(state);
  EXPECT_EQ(scaling.GetData(), (InfinitiveData{2, 3, 4, 5}));

  tower.stats->startingLevel = 2;  // the key follows the starting level: Tower2 is absent
  // The record for Tower1 is well formed but belongs to another level, so its 8s must not arrive.
  tower.stats->RestoreFromJToken(Json{{"Tower1", {{"powerData", InfinitiveData{8, 8, 8, 8}.ToJsonText()}}}});
  EXPECT_EQ(scaling.GetData(), (InfinitiveData{2, 3, 4, 5}));
}

TEST_F(BaseStatsSaveTest, FieldsMissingFromTheTextTakeTheRecordDefaults) {
  // Just health is given. The other rates do not keep the fixture's 1.25, 0.1 and 7 but become 0,
  // 0 and 25.
  tower.stats->RestoreFromJToken(Json{{"Tower1", {{"powerData", R"({"health": 2})"}}}});
  EXPECT_EQ(scaling.GetData(), (InfinitiveData{0, 0, 2, 25}));
}

TEST_F(BaseStatsSaveTest, MalformedStateKeepsTheAuthoredRatesAndSaysSo) {
  const InfinitiveData authored = scaling.GetData();
  // The cases work inwards: the state, the record, the powerData value, its text and then a single
  // rate. 1e999 is valid JSON syntax but too large for a double.
  struct Case { const char* what; Json state; } cases[] = {
      {"state is an array", Json::array({1, 2})},
      {"state is text", Json("Tower1")},
      {"record is a number", Json{{"Tower1", 4}}},
      {"powerData is a number", Json{{"Tower1", {{"powerData", 1.5}}}}},
      {"powerData is an object", Json{{"Tower1", {{"powerData", {{"damage", 2}}}}}}},
      {"powerData does not parse", Json{{"Tower1", {{"powerData", "{\"damage\": 2,"}}}}},
      {"powerData is not an object", Json{{"Tower1", {{"powerData", "[1, 2, 3, 4]"}}}}},
      {"a rate is text", Json{{"Tower1", {{"powerData", R"({"damage": "2", "health": 4})"}}}}},
      {"a rate is out of range", Json{{"Tower1", {{"powerData", R"({"damage": 1e999})"}}}}},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case, so the count of one warning belongs to that case alone.
    LogCapture log;
    tower.stats->RestoreFromJToken(c.state);
    // The whole record is refused, not just the bad rate: in the case with damage "2", the valid
    // health 4 must not be applied either.
    EXPECT_EQ(scaling.GetData(), authored) << c.what;
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << c.what;
  }
}

TEST_F(BaseStatsSaveTest, MissingMembersKeepTheRatesQuietly) {
  const InfinitiveData authored = scaling.GetData();
  LogCapture log;
  // A save without the record, or with an empty one, is not malformed, so unlike the cases above
  // it must log nothing.
  tower.stats->RestoreFromJToken(Json::object());
  tower.stats->RestoreFromJToken(Json{{"Tower1", Json::object()}});
  EXPECT_EQ(scaling.GetData(), authored);
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(BaseStatsSaveTest, WithoutScalingDataNothingIsSavedOrRestored) {
  Character bare = MakeCharacter(scene, CharacterClass::Goblin);
  Wake(scene, bare);
  LogCapture log;
  // An empty object, not null, stands for having nothing to save.
  EXPECT_EQ(bare.stats->CaptureAsJToken(), Json::object());
  bare.stats->RestoreFromJToken(Json{{"Goblin1", {{"powerData", "{}"}}}});  // no crash, nothing to write
  // A character that never scales (the main player) saves quietly, at every save.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

}  // namespace
