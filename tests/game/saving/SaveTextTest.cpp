// The bytes of a save: what this build writes is what earlier builds wrote for the same game,
// so old saves and old builds keep working. The reference is the earlier code path itself, kept
// here: records built through the document's own inserts and written by the library's writer.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Enum.h"
#include "engine/core/JsonWrite.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Saving/IJsonSaveable.h"
#include "game/Saving/JsonSaveableEntity.h"
#include "game/Saving/JsonSavingSystem.h"
#include "game/Saving/SaveFile.h"
#include "game/Saving/SavingWrapper.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/CurrentLevelControl.h"
#include "game/Stats/InfinitiveStats.h"
#include "game/Stats/LevelDataSO.h"
#include "game/Stats/SpecialStats.h"
#include "game/Stats/SpecialStatsData.h"
#include "support/MainScene.h"
#include "tests/game/saving/SaveWorld.h"

namespace saving_test {
namespace {

using Kestrow::Saving::SaveText;

std::string LibraryText(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// Values where a writer of its own could differ from the library's: number forms, every escape,
// text that is not ASCII or not UTF-8, empty and nested containers.
std::vector<Json> AwkwardValues() {
  std::vector<Json> values = {
      0.0, -0.0, 1.0, -1.0, 0.1, 1.0 / 3, 2.813859718757505, 1e100, 1e-300, 5e-324, DBL_MAX, -DBL_MAX,
      123456789012345680.0, 1e15, 1e15 - 1, -1e15 + 1, 4503599627370496.0, -123.0, 25.0, 1e16, 1e21, 1e22, 7345120.5, float(0.1f), double(std::numeric_limits<float>::max()),
      std::nan(""), INFINITY, -INFINITY,
      0, -1, 42, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
      std::numeric_limits<uint64_t>::max(), true, false, nullptr,
      "", "plain", "quote \" backslash \\ slash /", "\b\f\n\r\t", "\x7f", "kay\xc4\xb1t-\xc5\x9f", "\xf0\x9f\x8c\xb3",
      "bad \xff\xfe bytes", "cut \xc5", "\xe2\x82", "mixed \" \xc5\x9f \x01", "{\"damage\":1.0}",
      Json::object(), Json::array(), Json::array({Json::array(), Json::object()}),
      Json::parse(R"({"a": {"b": [1, {"c": []}, "x"]}, "": {}})"),
      Json::binary({1, 2, 3}), Json::binary({}, 7)};
  std::string controls;
  for (int c = 0; c < 0x20; ++c) controls += char(c);
  values.push_back(controls);
  return values;
}

TEST(SaveText, WritesEveryValueAsTheLibraryDoes) {
  for (const Json& value : AwkwardValues()) {
    // Alone, as a member and inside an array, so every depth of indentation is met.
    const Json placed[] = {value, Json{{"member", value}, {"after", 1}}, Json::array({value, Json{{"k", value}}})};
    for (const Json& v : placed)
      for (int indent : {-1, 0, 2, 4})
        EXPECT_EQ(engine::JsonText(v, indent), LibraryText(v, indent)) << LibraryText(v, -1) << " indent " << indent;
  }
}

// Plain text is copied eight bytes at a time: every position of a byte that needs care in a word,
// and in the tail after the last whole word, must still be seen.
TEST(SaveText, EscapesAreFoundAtEveryPositionOfAWord) {
  for (const char* special : {"\"", "\\", "\x01", "\x1f", " ", "\x7f", "\xc5\x9f", "\xff", "\x80"})
    for (size_t length : {1, 7, 8, 9, 16, 19})
      for (size_t at = 0; at < length; ++at) {
        std::string text(length, 'a');
        text.replace(at, 1, special);
        EXPECT_EQ(engine::JsonText(text), LibraryText(text, -1)) << LibraryText(text, -1);
      }
}

TEST(SaveText, PiecesAreWrittenAsTheLibraryWritesThem) {
  for (double d : {0.0, -0.0, 0.1, 1e100, 5e-324, 2.5, 1e21, 1.0, -7.0, 999999999999999.0, 1e15, std::nan(""),
                   double(INFINITY)}) {
    std::string out;
    engine::AppendJsonDouble(out, d);
    EXPECT_EQ(out, LibraryText(d, -1)) << d;
  }
  for (int64_t i : {int64_t(0), int64_t(-7), std::numeric_limits<int64_t>::min()}) {
    std::string out;
    engine::AppendJsonInteger(out, i);
    EXPECT_EQ(out, LibraryText(i, -1));
  }
  std::string out;
  engine::AppendJsonString(out, "a\"b\x02\xc5\x9f\xff");
  EXPECT_EQ(out, LibraryText("a\"b\x02\xc5\x9f\xff", -1));
}

// ---- the earlier capture, for the records this build writes directly --------------------------

Json ReferenceBaseStats(const Kestrow::Stats::BaseStats& stats) {
  Json record = Json::object();
  if (!stats.infinitiveData) return record;
  record["powerData"] = stats.infinitiveData->GetData().ToJson().dump();
  Json nested = record;
  record[stats.SaveKey()] = std::move(nested);
  return record;
}

Json ReferenceSpecialStats(const Kestrow::Stats::SpecialStats& special) {
  if (!special.specialStatsData) return Json::object().dump();
  const Kestrow::Stats::SpecialStatsData& d = *special.specialStatsData;
  Json text = Json::object();
  text["cri_Chance_Level"] = d.cri_Chance_Level;
  text["cri_Per_Level"] = d.cri_Per_Level;
  text["cooldownLevel"] = d.cooldownLevel;
  text["durabilityLevel"] = d.durabilityLevel;
  text["hasCri_Chance"] = d.hasCri_Chance;
  text["hasCri_Per"] = d.hasCri_Per;
  text["hasCooldown"] = d.hasCooldown;
  text["hasDurability"] = d.hasDurability;
  return text.dump();
}

Json ReferenceLevel(const Kestrow::Stats::CurrentLevelControl& control) {
  if (!control.levelData) return "null";
  Json record = Json::object();
  record["level"] = control.levelData->GetLevel();
  const auto* stats = control.GetComponent<Kestrow::Stats::BaseStats>();
  Json nested = record;
  record[std::string(engine::EnumToString(stats ? stats->GetCharacterClass() : control.characterClass))] =
      std::move(nested);
  return record;
}

Json ReferenceComponent(engine::Component& component, Kestrow::Saving::IJsonSaveable& saveable) {
  if (auto* stats = dynamic_cast<Kestrow::Stats::BaseStats*>(&component)) return ReferenceBaseStats(*stats);
  if (auto* special = dynamic_cast<Kestrow::Stats::SpecialStats*>(&component)) return ReferenceSpecialStats(*special);
  if (auto* level = dynamic_cast<Kestrow::Stats::CurrentLevelControl*>(&component)) return ReferenceLevel(*level);
  return saveable.CaptureAsJToken();
}

// The earlier CaptureSaveables on top of `state` (the file as read), and its writer.
std::string ReferenceSave(engine::Scene& scene, Json state) {
  for (auto* entity : scene.FindObjectsOfTypeAll<Kestrow::Saving::JsonSaveableEntity>()) {
    Json record = Json::object();
    for (const auto& component : entity->gameObject().components())
      if (auto* saveable = dynamic_cast<Kestrow::Saving::IJsonSaveable*>(component.get()))
        record[component->typeName()] = ReferenceComponent(*component, *saveable);
    state[entity->GetUniqueIdentifier()] = std::move(record);
  }
  state[Kestrow::Saving::JsonSavingSystem::kLastSceneMember] =
      scene.System<engine::SceneLoader>().activeSceneBuildIndex();
  return state.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A player deep into the endless phase on the shipped content, as the benchmarks build one.
struct LateGame : testsupport::MainSceneRun {
  void Build() {
    Kestrow::Core::ShowHideGameobjects& controller = Controller();
    controller.currentEnemySpawnerIndex = 149;
    for (int won = 1; won < 150; ++won) controller.UpgradeEnemies(2);
    controller.SetReward(96'400.25);
    Purse().GainMoney(7'345'120.5);
    Purse().GainDiamond(1'460);
    for (auto* stats : scene.FindObjectsOfType<Kestrow::Stats::BaseStats>())
      for (int i = 0; i < 40; ++i) stats->UpdateLevel();
  }
  Kestrow::Saving::SavingWrapper& Wrapper() { return *scene.FindObjectOfType<Kestrow::Saving::SavingWrapper>(true); }
};

TEST(SaveText, ALateGameIsWrittenByteForByteAsBefore) {
  testsupport::TempDataFolder data{"kestrow-save-text"};
  LateGame game;
  ASSERT_TRUE(game.Load(5));
  game.StepSeconds(1);
  game.Build();
  const std::filesystem::path file = data.path() / Kestrow::Saving::SaveFileName("");

  // The first save starts from nothing; the second merges into the file the first wrote, with
  // members of an object this build does not load carried along where they stand.
  const std::string expectFirst = ReferenceSave(game.scene, Json::object());
  ASSERT_TRUE(game.Wrapper().Save());
  std::string written = ReadText(file);
  EXPECT_GT(written.size(), 10'000u) << "the late game fills the file";
  EXPECT_EQ(written, expectFirst);

  const Json firstFile = Json::parse(written);
  Json onDisk = Json::object();
  for (const auto& [id, entity] : firstFile.items()) {
    onDisk[id] = entity;
    if (onDisk.size() == 1)
      onDisk["a-later-build-object"] = Json::parse(R"({"Kestrow.Future.Thing": {"x": 1.5, "name": "kay\u0131t"}})");
  }
  std::ofstream(file, std::ios::binary) << onDisk.dump(2) << "\n";
  game.Purse().GainMoney(0.1);
  game.Controller().UpgradeEnemies(2);
  const std::string expectSecond = ReferenceSave(game.scene, onDisk);
  ASSERT_TRUE(game.Wrapper().Save());
  EXPECT_EQ(ReadText(file), expectSecond);
  ASSERT_TRUE(game.Wrapper().Save());
  EXPECT_EQ(ReadText(file), expectSecond) << "saving again without a change writes the same bytes";
}

}  // namespace
}  // namespace saving_test
