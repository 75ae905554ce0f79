// Damaged saves and bad save names at start: the game runs and nothing the player had is lost.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/Saving/SaveFile.h"
#include "tests/game/saving/SaveWorld.h"

namespace saving_test {
namespace {

// A save of wave index 7 written by the game itself, for use as the backup.
std::string GoodSave(SaveFolder& folder) {
  {
    // The inner block destroys this world before its file is read, so nothing is left running that
    // could write the save again.
    SaveWorld w;
    w.Play();
    EXPECT_TRUE(w.wrapper->Save());
  }
  std::string text = folder.Get(".json");
  // Leaves no main save behind, so the caller decides what the folder holds.
  std::filesystem::remove(folder.path() / ".json");
  return text;
}

// The name becomes part of the gtest test name, so it may hold only letters and digits. The text
// is a std::string because it is raw file content, compared byte for byte afterwards.
struct DamagedCase {
  const char* name;
  std::string text;
};

class DamagedSave : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedSave, IsKeptAsideAndTheGameGoesOnFromTheBackup) {
  SaveFolder folder;
  // Has to come before the damaged file is put in place, since GoodSave writes and then removes
  // ".json" in the same folder.
  const std::string backup = GoodSave(folder);
  folder.Put(".json", GetParam().text);
  folder.Put(".json.bak", backup);

  // Opened before the world is built, because the save is loaded while SaveWorld is constructed.
  engine::LogCapture log;
  SaveWorld w;
  EXPECT_EQ(w.controller->currentEnemySpawnerIndex, 7) << "restored from the backup";
  EXPECT_EQ(w.purse->diamond, 42);
  EXPECT_EQ(folder.Get(".json.corrupt-1"), GetParam().text) << "the damaged file is kept as it was";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, ".json.corrupt-1"));

  w.controller->currentEnemySpawnerIndex = 8;
  ASSERT_TRUE(w.wrapper->Save()) << "later saves work";
  EXPECT_EQ(Json::parse(folder.Get(".json"))["game-controller"]["Kestrow.Core.ShowHideGameobjects"]["spawnerIndex"], 8);
  // The later save must not touch the file that was put aside.
  EXPECT_EQ(folder.Get(".json.corrupt-1"), GetParam().text);
}

TEST_P(DamagedSave, WithoutABackupTheGameStartsFresh) {
  SaveFolder folder;
  folder.Put(".json", GetParam().text);
  engine::LogCapture log;
  SaveWorld w;
  EXPECT_EQ(w.controller->currentEnemySpawnerIndex, 0);
  EXPECT_TRUE(folder.Has(".json.corrupt-1"));
  w.Play();
  ASSERT_TRUE(w.wrapper->Save());
  // A second world on the same folder proves that the 7 comes from the new file and not from
  // memory.
  SaveWorld again;
  EXPECT_EQ(again.controller->currentEnemySpawnerIndex, 7);
}

// NaN is not valid JSON and 1e999 overflows a double, so both fail in the parser; the array parses
// but is not an object at the top. "\x7f" and "ELF" are separate literals because a hex escape
// takes every hex digit that follows and would swallow the E.
INSTANTIATE_TEST_SUITE_P(
    Saves, DamagedSave,
    ::testing::Values(DamagedCase{"Truncated", R"({"game-controller": {"Kestrow.Core.ShowHideGameobjects": {"spawn)"},
                      DamagedCase{"Empty", ""},
                      DamagedCase{"NotJson", "\x7f" "ELF\x02\x01\x01"},
                      DamagedCase{"TopLevelArray", R"([{"game-controller": {}}])"},
                      DamagedCase{"NaNText", R"({"game-controller": {"Kestrow.Core.ShowHideGameobjects": {"spawnerIndex": NaN}}})"},
                      DamagedCase{"NumberBeyondDouble", R"({"player": {"Kestrow.Shop.Purse": {"coin": 1e999}}})"}),
    [](const auto& info) { return std::string(info.param.name); });

// Values of the right shape in the wrong type or range: that one value keeps the game's state,
// with a console line, and everything else still loads.
struct BadValueCase {
  const char* name;
  const char* entry;  // the "game-controller" or "tower" member, spliced into a good file
  const char* id;
  // Cases expect a console line unless they say otherwise; the unknown class name is the one that
  // passes false.
  bool logged = true;  // a member that is simply absent is no fault
};

class BadValue : public ::testing::TestWithParam<BadValueCase> {};

TEST_P(BadValue, KeepsThatValueAndLoadsTheRest) {
  SaveFolder folder;
  Json file = Json::parse(GoodSave(folder));
  // Replaces the whole member of that identifier, so nothing good is left inside it, while the
  // other members stay as the game wrote them.
  file[GetParam().id] = Json::parse(GetParam().entry);
  folder.Put(".json", file.dump(2));

  engine::LogCapture log;
  // Built without waking, so the values below are in place before the load. 3 and {2, 2, 2, 2}
  // differ from both the fresh state and the saved one, which tells a kept value from a reset or a
  // loaded one.
  SaveWorld w(false);
  w.controller->currentEnemySpawnerIndex = 3;
  w.towerScaling.data = {2, 2, 2, 2};
  w.Wake();
  EXPECT_EQ(w.purse->diamond, 42) << "the rest of the file loads";
  // The damage is in one object, so the other must load: with a bad tower the controller gets the
  // saved 7, and with a bad controller entry it keeps 3.
  if (std::string(GetParam().id) == "tower") {
    EXPECT_EQ(w.towerScaling.GetData(), (Kestrow::Stats::InfinitiveData{2, 2, 2, 2}));
    EXPECT_EQ(w.controller->currentEnemySpawnerIndex, 7);
  } else {
    EXPECT_EQ(w.controller->currentEnemySpawnerIndex, 3);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error) > 0, GetParam().logged);
  EXPECT_FALSE(folder.Has(".json.corrupt-1")) << "a readable file is not damaged";
}

// Every entry is valid JSON, so the file as a whole stays readable. powerData is JSON text inside
// a string, which is why 1e999 and NaN can appear there without breaking the outer parse. The huge
// index exceeds 64 bits and is parsed as a floating-point number, about 1e20.
INSTANTIATE_TEST_SUITE_P(
    Saves, BadValue,
    ::testing::Values(
        BadValueCase{"EntryNotAnObject", R"("wave 7")", "game-controller"},
        BadValueCase{"ComponentValueAnArray", R"({"Kestrow.Core.ShowHideGameobjects": [7]})", "game-controller"},
        BadValueCase{"IndexAsText", R"({"Kestrow.Core.ShowHideGameobjects": {"spawnerIndex": "7"}})", "game-controller"},
        BadValueCase{"NegativeIndex", R"({"Kestrow.Core.ShowHideGameobjects": {"spawnerIndex": -7}})", "game-controller"},
        BadValueCase{"HugeIndex", R"({"Kestrow.Core.ShowHideGameobjects": {"spawnerIndex": 99999999999999999999}})",
                     "game-controller"},
        BadValueCase{"PowerDataNotText", R"({"Kestrow.Stats.BaseStats": {"Tower1": {"powerData": {"damage": 9}}}})",
                     "tower"},
        BadValueCase{"PowerDataHugeRate",
                     R"({"Kestrow.Stats.BaseStats": {"Tower1": {"powerData": "{\"damage\": 1e999}"}}})", "tower"},
        BadValueCase{"PowerDataNaNText",
                     R"({"Kestrow.Stats.BaseStats": {"Tower1": {"powerData": "{\"damage\": NaN}"}}})", "tower"},
        BadValueCase{"DurabilityLevelAsText", R"({"Kestrow.Stats.Health": "1"})", "tower"},
        BadValueCase{"UnknownClassName",
                     R"({"Kestrow.Stats.BaseStats": {"Towerr1": {"powerData": "{\"damage\": 9}"}}, "x": null})",
                     "tower", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The save name is read from the key-value store, which is a file on the device like any other.
TEST(SaveName, ANameThatIsNotAPlainSaveNameFallsBackToTheDefaultSave) {
  // The name with a zero byte is given its length, because construction from a plain literal would
  // stop after "a".
  const std::string names[] = {"../outside", "..", "a/b", "a\\b", std::string("a\0b", 3), "line\nbreak",
                               "tab\t", std::string(65, 'x'), "dot.json", "\xc5\x9f/../x", "\xef\xbc\x8fx"};
  // Lies one level above the data folder, exactly where "../outside" would lead. If it were ever
  // read, the wave index would be 30 instead of 0.
  const std::string decoy = R"({"game-controller": {"Kestrow.Core.ShowHideGameobjects": {"spawnerIndex": 30}}})";
  for (const std::string& name : names) {
    // The dump escapes control characters, so failure messages stay readable.
    const std::string shown = Json(name).dump();
    SaveFolder folder;
    std::ofstream(folder.outside() / "outside.json") << decoy;
    // Writes to the store directly, because SetCurrentSave would refuse such a name. It must
    // happen before the world is built, which reads the name at start.
    ASSERT_TRUE(engine::DefaultKeyValueStore().SetString("currentSaveName", name)) << shown;
    engine::LogCapture log;
    SaveWorld w;
    EXPECT_EQ(w.controller->currentEnemySpawnerIndex, 0) << shown;
    EXPECT_EQ(w.wrapper->GetCurrentSave(), "") << shown;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not a save name")) << shown;
    w.Play();
    ASSERT_TRUE(w.wrapper->Save()) << shown;
    EXPECT_TRUE(folder.Has(".json")) << shown;

    std::vector<std::string> outside;
    for (const auto& e : std::filesystem::directory_iterator(folder.outside()))
      outside.push_back(e.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted before the comparison.
    // "data" is the save folder itself.
    std::sort(outside.begin(), outside.end());
    EXPECT_EQ(outside, (std::vector<std::string>{"data", "outside.json"})) << shown;
    std::ifstream in(folder.outside() / "outside.json");
    // The decoy must be neither read nor overwritten, so its content is checked along with its
    // presence.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), decoy) << shown;
  }
}

TEST(SaveName, APlainNameIsItsOwnSave) {
  SaveFolder folder;
  SaveWorld w;
  ASSERT_TRUE(w.wrapper->SetCurrentSave("Slot 2_b-c"));
  w.Play();
  ASSERT_TRUE(w.wrapper->Save());
  EXPECT_TRUE(folder.Has("Slot 2_b-c.json"));
  EXPECT_FALSE(folder.Has(".json"));


  engine::LogCapture log;
  EXPECT_FALSE(w.wrapper->SetCurrentSave("../x"));
  EXPECT_EQ(w.wrapper->GetCurrentSave(), "Slot 2_b-c") << "a refused name is not stored";
  // The saving system checks names on its own, so calling it past the wrapper is refused as well;
  // an empty path is its sign for a refused name.
  EXPECT_FALSE(w.system->Save("../x"));
  EXPECT_TRUE(w.system->GetPathFromSaveFile("../x").empty());

  // A Turkish player's name, in the data folder like any other.
  ASSERT_TRUE(w.wrapper->SetCurrentSave("kay\xc4\xb1t-\xc5\x9f"));
  ASSERT_TRUE(w.wrapper->Save());
  EXPECT_TRUE(folder.Has("kay\xc4\xb1t-\xc5\x9f.json"));
  // Names are listed without the extension, and the comparison depends on order: "S" comes before
  // "k" by byte value.
  EXPECT_EQ(w.system->ListSaves(), (std::vector<std::string>{"Slot 2_b-c", "kay\xc4\xb1t-\xc5\x9f"}));
}

}  // namespace
}  // namespace saving_test
