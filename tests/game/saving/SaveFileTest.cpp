// The file on disk: backups, damaged files moved aside, interrupted writes.
#include "game/Saving/SaveFile.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/saving/SaveWorld.h"

namespace saving_test {
namespace {

using Kestrow::Saving::ParseSaveText;
using Kestrow::Saving::ReadSaveFile;
using Kestrow::Saving::SaveRead;
using Kestrow::Saving::WriteSaveFile;

const char* const kGood = R"({"a": {"n": 1}})";

TEST(SaveFile, ParsingKeepsWholeNumbersAndFractionsApart) {
  std::optional<Json> state = ParseSaveText(R"({"whole": 3, "fraction": 3.0, "exponent": 1e2, "big": 4294967296})");
  ASSERT_TRUE(state);
  EXPECT_TRUE((*state)["whole"].is_number_integer());
  EXPECT_TRUE((*state)["fraction"].is_number_float());
  EXPECT_TRUE((*state)["exponent"].is_number_float());
  EXPECT_EQ((*state)["big"].get<int64_t>(), 4294967296);
}

TEST(SaveFile, TextThatIsNotASaveIsRefused) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"truncated", R"({"a": {"n": 1)"},
      {"not JSON", "saved game v2"},
      {"NaN text", R"({"a": NaN})"},
      {"too large for a double", R"({"a": 1e400})"},
      {"array at the top", "[1, 2]"},
      {"text at the top", R"("save")"},
      {"nested too deep", std::string(200, '[') + std::string(200, ']')},
      {"not UTF-8", "{\"a\": \"\xff\xfe\"}"},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_FALSE(ParseSaveText(c.text, &problem)) << c.name;
    EXPECT_FALSE(problem.empty()) << c.name;
  }
  EXPECT_TRUE(ParseSaveText(std::string(60, '[') + std::string(60, ']'), nullptr) == std::nullopt)
      << "the top level must still be an object";
  std::string deepButOurs = "{\"a\":" + std::string(40, '[') + std::string(40, ']') + "}";
  EXPECT_TRUE(ParseSaveText(deepButOurs));
}

TEST(SaveFile, WritingKeepsThePreviousSaveAsBackup) {
  SaveFolder folder;
  ASSERT_TRUE(WriteSaveFile(folder.path(), "slot", Json::parse(R"({"v": 1})")));
  EXPECT_FALSE(folder.Has("slot.json.bak")) << "nothing to back up on the first save";
  std::string first = folder.Get("slot.json");
  ASSERT_TRUE(WriteSaveFile(folder.path(), "slot", Json::parse(R"({"v": 2})")));
  EXPECT_EQ(folder.Get("slot.json.bak"), first);
  EXPECT_EQ(Json::parse(folder.Get("slot.json"))["v"], 2);
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"slot.json", "slot.json.bak"}));
}

// A write that stops part way (disk full, the app killed) must leave the last complete save.
TEST(SaveFile, AnInterruptedWriteLeavesTheOldSaveAndBackupWhole) {
  SaveFolder folder;
  ASSERT_TRUE(WriteSaveFile(folder.path(), "slot", Json::parse(R"({"v": 1})")));
  ASSERT_TRUE(WriteSaveFile(folder.path(), "slot", Json::parse(R"({"v": 2, "padding": "so the new text is longer"})")));
  const std::string save = folder.Get("slot.json");
  const std::string backup = folder.Get("slot.json.bak");
  const Json next = Json::parse(R"({"v": 3, "padding": "longer still, to be cut off in the middle of it"})");
  const size_t length = Kestrow::Saving::SaveText(next).size();

  // Before the first byte, in the middle of the backup or of the save, after the last byte but
  // before the rename.
  for (size_t cut : {size_t(0), size_t(5), save.size() + 3, length}) {
    engine::SetWriteFaultForTests(cut);
    engine::LogCapture log;
    EXPECT_FALSE(WriteSaveFile(folder.path(), "slot", next)) << "cut after " << cut;
    engine::ClearWriteFaultForTests();
    EXPECT_EQ(folder.Get("slot.json"), save) << "cut after " << cut;
    std::string nowBackup = folder.Get("slot.json.bak");
    EXPECT_TRUE(nowBackup == backup || nowBackup == save) << "the backup is a whole save, cut after " << cut;
    for (const std::string& name : folder.Entries())
      EXPECT_EQ(name.find(std::string(engine::kTempFileSuffix)), std::string::npos) << name;
  }
  ASSERT_TRUE(WriteSaveFile(folder.path(), "slot", next)) << "the next save works";
  EXPECT_EQ(Json::parse(folder.Get("slot.json"))["v"], 3);
}

TEST(SaveFile, ADamagedSaveIsMovedAsideAndTheBackupRead) {
  SaveFolder folder;
  folder.Put("slot.json", "{\"v\": 2, \"cut off");
  folder.Put("slot.json.bak", R"({"v": 1})");
  engine::LogCapture log;
  SaveRead read = ReadSaveFile(folder.path(), "slot");
  EXPECT_EQ(read.from, SaveRead::From::Backup);
  EXPECT_EQ(read.state["v"], 1);
  EXPECT_EQ(folder.Get("slot.json.corrupt-1"), "{\"v\": 2, \"cut off") << "kept byte for byte";
  EXPECT_FALSE(folder.Has("slot.json"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "slot.json.corrupt-1"));
}

TEST(SaveFile, WithoutAUsableBackupTheGameStartsAfresh) {
  SaveFolder folder;
  folder.Put("slot.json", "[]");
  folder.Put("slot.json.bak", "garbage");
  folder.Put("slot.json.corrupt-1", "an older accident");
  engine::LogCapture log;
  SaveRead read = ReadSaveFile(folder.path(), "slot");
  EXPECT_EQ(read.from, SaveRead::From::Nothing);
  EXPECT_EQ(read.state, Json::object());
  EXPECT_EQ(folder.Get("slot.json.corrupt-1"), "an older accident") << "never overwritten";
  EXPECT_EQ(folder.Get("slot.json.corrupt-2"), "[]");
  EXPECT_EQ(folder.Get("slot.json.bak.corrupt-1"), "garbage");

  // Later saves work, and the next one finds nothing in its way.
  ASSERT_TRUE(WriteSaveFile(folder.path(), "slot", Json::parse(kGood)));
  EXPECT_EQ(ReadSaveFile(folder.path(), "slot").from, SaveRead::From::File);
}

TEST(SaveFile, ALostSaveIsTakenFromItsBackup) {
  SaveFolder folder;
  folder.Put("slot.json.bak", kGood);
  engine::LogCapture log;
  SaveRead read = ReadSaveFile(folder.path(), "slot");
  EXPECT_EQ(read.from, SaveRead::From::Backup);
  EXPECT_EQ(read.state, Json::parse(kGood));
  EXPECT_EQ(ReadSaveFile(folder.path(), "other").from, SaveRead::From::Nothing);
}

TEST(SaveFile, ADamagedFileInTheWayOfASaveIsKeptNotOverwritten) {
  SaveFolder folder;
  folder.Put("slot.json.bak", kGood);
  folder.Put("slot.json", "not a save");
  engine::LogCapture log;
  ASSERT_TRUE(WriteSaveFile(folder.path(), "slot", Json::parse(R"({"v": 9})")));
  EXPECT_EQ(folder.Get("slot.json.corrupt-1"), "not a save");
  EXPECT_EQ(folder.Get("slot.json.bak"), kGood) << "the damaged file never becomes the backup";
}

// When a damaged file cannot be moved out of the way, it may be the only copy of the player's
// progress a human could still rescue: the game reads the backup but never writes over it.
TEST(SaveFile, ADamagedFileThatCannotBeMovedAsideIsNeverOverwritten) {
  SaveFolder folder;
  for (int n = 1; n <= 999; ++n) folder.Put("slot.json.corrupt-" + std::to_string(n), "");
  folder.Put("slot.json", "{\"v\": 7, \"cut");
  folder.Put("slot.json.bak", R"({"v": 6})");
  engine::LogCapture log;
  EXPECT_EQ(ReadSaveFile(folder.path(), "slot").state["v"], 6);
  EXPECT_FALSE(WriteSaveFile(folder.path(), "slot", Json::parse(R"({"v": 8})")));
  EXPECT_EQ(folder.Get("slot.json"), "{\"v\": 7, \"cut");
  EXPECT_EQ(folder.Get("slot.json.bak"), R"({"v": 6})");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nor moved aside"));
}

TEST(SaveFile, ALeftoverTemporaryFileFromACrashChangesNothing) {
  SaveFolder folder;
  ASSERT_TRUE(WriteSaveFile(folder.path(), "slot", Json::parse(kGood)));
  folder.Put("slot.json" + std::string(engine::kTempFileSuffix), "{\"half");
  EXPECT_EQ(ReadSaveFile(folder.path(), "slot").state, Json::parse(kGood));
  ASSERT_TRUE(WriteSaveFile(folder.path(), "slot", Json::parse(R"({"v": 2})")));
  EXPECT_EQ(ReadSaveFile(folder.path(), "slot").state["v"], 2);
}

// A save starts from the file it wrote last without reading it again, but only while that file is
// still there unchanged: a file edited or damaged in between is read, and checked, as ever.
TEST(SaveFile, AFileChangedBetweenSavesIsReadAgain) {
  SaveFolder folder;
  SaveWorld w;
  w.Play();
  ASSERT_TRUE(w.wrapper->Save());
  const std::string first = folder.Get(".json");
  w.purse->diamond = 43;
  ASSERT_TRUE(w.wrapper->Save());
  EXPECT_EQ(folder.Get(".json.bak"), first);

  // Edited by hand (a later build's object): carried along by the next save.
  Json edited = Json::parse(folder.Get(".json"));
  edited["from-a-later-build"] = {{"Kestrow.Future", 1}};
  const std::string editedText = edited.dump(2) + "\n";
  folder.Put(".json", editedText);
  w.purse->diamond = 44;
  ASSERT_TRUE(w.wrapper->Save());
  Json saved = Json::parse(folder.Get(".json"));
  EXPECT_EQ(saved["from-a-later-build"]["Kestrow.Future"], 1);
  EXPECT_EQ(saved["player"]["Kestrow.Shop.Purse"]["diamond"], 44);
  EXPECT_EQ(folder.Get(".json.bak"), editedText) << "the edited file was read and checked, so it is the backup";

  // Damaged: kept aside, never made the backup; the game goes on from the backup.
  folder.Put(".json", "{\"player\": {\"Kestrow.Shop.Pur");
  engine::LogCapture log;
  w.purse->diamond = 45;
  ASSERT_TRUE(w.wrapper->Save());
  EXPECT_EQ(folder.Get(".json.corrupt-1"), "{\"player\": {\"Kestrow.Shop.Pur");
  EXPECT_EQ(folder.Get(".json.bak"), editedText) << "the backup stays the last good file";
  EXPECT_EQ(Json::parse(folder.Get(".json"))["player"]["Kestrow.Shop.Purse"]["diamond"], 45);
}

// The file loaded at start is where the first save starts from, unless it changed after loading.
TEST(SaveFile, TheFirstSaveAfterALoadStartsFromTheFileAsItIsThen) {
  SaveFolder folder;
  {
    SaveWorld first;
    first.Play();
    ASSERT_TRUE(first.wrapper->Save());
  }
  SaveWorld again;  // loads the save while it wakes
  EXPECT_EQ(again.purse->diamond, 42);
  Json edited = Json::parse(folder.Get(".json"));
  edited["from-a-later-build"] = {{"Kestrow.Future", 2}};
  folder.Put(".json", edited.dump(2));
  again.purse->diamond = 50;
  ASSERT_TRUE(again.wrapper->Save());
  Json saved = Json::parse(folder.Get(".json"));
  EXPECT_EQ(saved["from-a-later-build"]["Kestrow.Future"], 2) << "the edit made after loading is kept";
  EXPECT_EQ(saved["player"]["Kestrow.Shop.Purse"]["diamond"], 50);
}

// Deleting forgets the file it wrote: a save after it starts from nothing on disk.
TEST(SaveFile, ASaveAfterADeleteStartsFromAnEmptyFile) {
  SaveFolder folder;
  SaveWorld w;
  w.Play();
  folder.Put(".json", R"({"kept-until-deleted": {}})");
  ASSERT_TRUE(w.wrapper->Save());
  w.wrapper->Delete();
  EXPECT_FALSE(folder.Has(".json"));
  ASSERT_TRUE(w.wrapper->Save());
  EXPECT_FALSE(Json::parse(folder.Get(".json")).contains("kept-until-deleted"));
  EXPECT_FALSE(folder.Has(".json.bak"));
}

}  // namespace
}  // namespace saving_test
