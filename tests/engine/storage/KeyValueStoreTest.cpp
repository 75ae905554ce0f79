/*
 * Tests the key-value store through the file it keeps on disk. Setters and deletions save at once
 * and return whether that worked, so most tests change one store and then open a second on the
 * same folder to see what was really written. The others prepare settings.kv by hand with damaged,
 * mixed or very long content and check what the constructor makes of it. Log captures confirm that
 * problems are reported, and the write fault shows how memory and file differ after a failed save.
 */
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "tests/engine/storage/StorageTestFolder.h"

namespace engine {
namespace {

using storage_test::TempFolder;
using Names = std::vector<std::string>;

class KeyValueStoreTest : public ::testing::Test {
 protected:
  void TearDown() override { ClearWriteFaultForTests(); }
  TempFolder dir;
};

TEST_F(KeyValueStoreTest, ValuesSurviveReopening) {
  {
    // The inner scope ends this store before the next one opens, so the values below can only come
    // from the file.
    KeyValueStore store(dir.path());
    EXPECT_TRUE(store.SetString("currentSaveName", "kayıt 2"));
    EXPECT_TRUE(store.SetInt("fps", 120));
    EXPECT_TRUE(store.SetInt("negative", -7));
    EXPECT_TRUE(store.SetString("isHitEffectAvailable", "true"));
    EXPECT_TRUE(store.SetString("isHitEffectAvailable", "false"));  // replaced in place
    EXPECT_TRUE(store.SetInt("fps", 30));
  }
  KeyValueStore reopened(dir.path());
  EXPECT_EQ(reopened.GetString("currentSaveName"), "kayıt 2");
  EXPECT_EQ(reopened.GetInt("fps", 60), 30);
  EXPECT_EQ(reopened.GetInt("negative"), -7);
  EXPECT_EQ(reopened.GetString("isHitEffectAvailable"), "false");
  EXPECT_FALSE(reopened.HasKey("graphicResolutionRate"));
  EXPECT_EQ(reopened.GetInt("graphicResolutionRate", 1), 1);
  EXPECT_EQ(reopened.GetString("missing", "fallback"), "fallback");

  // The store's file must never be mistaken for a save.
  EXPECT_EQ(dir.Entries(), Names{"settings.kv"});
  EXPECT_TRUE(ListFiles(dir.path(), ".json").empty());
}

TEST_F(KeyValueStoreTest, WrongTypeGivesTheDefaultWithAWarning) {
  KeyValueStore store(dir.path());
  store.SetString("fps", "sixty");
  store.SetInt("currentSaveName", 3);

  LogCapture cap;
  // A stored value of the wrong type is treated as absent for this read but not removed, as HasKey
  // shows below.
  EXPECT_EQ(store.GetInt("fps", 60), 60);
  EXPECT_EQ(store.GetString("currentSaveName", ""), "");
  EXPECT_TRUE(store.HasKey("fps"));
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "\"fps\""));
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "\"currentSaveName\""));
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAllArePersisted) {
  {
    KeyValueStore store(dir.path());
    store.SetInt("fps", 90);
    store.SetInt("graphicResolutionRate", 2);
    store.SetString("currentSaveName", "a");
    EXPECT_TRUE(store.DeleteKey("fps"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(store.DeleteKey("never-there"));
  }
  {
    KeyValueStore store(dir.path());
    EXPECT_FALSE(store.HasKey("fps"));
    EXPECT_EQ(store.GetInt("graphicResolutionRate"), 2);
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("graphicResolutionRate"));
  }
  KeyValueStore store(dir.path());
  EXPECT_FALSE(store.HasKey("graphicResolutionRate"));
  EXPECT_FALSE(store.HasKey("currentSaveName"));
}

struct CorruptCase {
  const char* what;
  std::string content;
};

TEST_F(KeyValueStoreTest, CorruptFileIsKeptAsideAndAFreshStoreWorks) {
  const CorruptCase cases[] = {
      {"truncated JSON", "{\"fps\": 6"},
      {"empty file", ""},
      {"array at the top", "[1, 2]"},
      {"bare string", "\"fps\""},
      {"bad UTF-8", "{\"currentSaveName\": \"\xff\xfe\"}"},
  };
  // Matches the number in the name of the file moved aside. The folder is shared by all passes, so
  // the numbers run from 1 to 5.
  int n = 0;
  for (const CorruptCase& c : cases) {
    SCOPED_TRACE(c.what);
    ++n;
    // Replaces the good file that the previous pass saved, so each constructor starts from bad
    // content.
    dir.Put("settings.kv", c.content);
    LogCapture cap;
    KeyValueStore store(dir.path());
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "settings.kv"));
    EXPECT_FALSE(store.HasKey("fps"));

    // Every earlier bad file is still there, none overwritten.
    const std::string keptAs = "settings.kv.corrupt-" + std::to_string(n);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, keptAs));
    EXPECT_EQ(dir.Get(keptAs), c.content);

    EXPECT_TRUE(store.SetInt("fps", 90));
    // A second store reads the file back, which proves that the fresh one was saved and is valid.
    EXPECT_EQ(KeyValueStore(dir.path()).GetInt("fps"), 90);
  }
}

TEST_F(KeyValueStoreTest, EntriesOfOtherTypesAreDroppedTheRestKept) {
  // Only strings and integers that fit an int are kept. 4294967296 is 2 to the power of 32 and too
  // large, while -2147483648 is the smallest int and stays. Of the eight entries, five are
  // dropped.
  dir.Put("settings.kv", R"({"fps": 90, "rate": 1.5, "flag": true, "big": 4294967296, "list": [1],
                             "nothing": null, "currentSaveName": "b", "min": -2147483648})");
  LogCapture cap;
  KeyValueStore store(dir.path());
  EXPECT_EQ(store.GetInt("fps"), 90);
  EXPECT_EQ(store.GetString("currentSaveName"), "b");
  // Written as a subtraction because 2147483648 does not fit an int, so the literal with a minus
  // sign would have a wider type.
  EXPECT_EQ(store.GetInt("min"), -2147483647 - 1);
  for (const char* dropped : {"rate", "flag", "big", "list", "nothing"}) {
    SCOPED_TRACE(dropped);
    EXPECT_FALSE(store.HasKey(dropped));
  }
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "dropped 5 entries")) << "one line, however many";
  EXPECT_EQ(cap.Count(LogLevel::Warning), 1u);
  EXPECT_EQ(ListFiles(dir.path()), Names{"settings.kv"}) << "a readable file is not moved aside";
}

TEST_F(KeyValueStoreTest, FailedSaveKeepsTheFileAndTheValueInMemory) {
  KeyValueStore store(dir.path());
  ASSERT_TRUE(store.SetInt("fps", 60));
  const std::string before = dir.Get("settings.kv");

  SetWriteFaultForTests(4);
  LogCapture cap;
  // False means only that the file was not written; the new value is already in memory.
  EXPECT_FALSE(store.SetInt("fps", 120));
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "key-value store"));
  EXPECT_EQ(store.GetInt("fps"), 120) << "the game goes on with the new choice";
  EXPECT_EQ(dir.Get("settings.kv"), before);

  ClearWriteFaultForTests();
  // Writes the values held in memory, so the change that failed earlier reaches the file without
  // being set again.
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(KeyValueStore(dir.path()).GetInt("fps"), 120);
}

TEST_F(KeyValueStoreTest, TextThatIsNotUtf8IsRefusedAndSavingStillWorks) {
  KeyValueStore store(dir.path());
  LogCapture cap;
  EXPECT_FALSE(store.SetString("currentSaveName", "\xff\xfe"));
  // "\xc3" begins a two-byte UTF-8 character whose second byte is absent; keys are checked as well
  // as values.
  EXPECT_FALSE(store.SetInt("\xc3", 1));
  // Unlike a value whose save failed, refused text never enters memory, so it cannot get in the
  // way of the later SetInt.
  EXPECT_FALSE(store.HasKey("currentSaveName"));
  EXPECT_EQ(cap.Count(LogLevel::Warning), 2u);
  EXPECT_TRUE(store.SetInt("fps", 30));
  EXPECT_EQ(KeyValueStore(dir.path()).GetInt("fps"), 30);
}

TEST_F(KeyValueStoreTest, FileNameMustBePlainAndNotASaveName) {
  // A name ending in ".json" would appear in a listing of saves, so the constructor throws instead
  // of opening it.
  EXPECT_THROW(KeyValueStore(dir.path(), "settings.json"), std::invalid_argument);
  EXPECT_THROW(KeyValueStore(dir.path(), "../settings.kv"), std::invalid_argument);
  KeyValueStore other(dir.path(), "prefs.kv");
  other.SetInt("fps", 30);
  EXPECT_EQ(dir.Entries(), Names{"prefs.kv"});
}

TEST_F(KeyValueStoreTest, DefaultStoreRebindsInPlace) {
  const std::filesystem::path a = dir.path() / "a";
  const std::filesystem::path b = dir.path() / "b";
  std::filesystem::create_directories(a);
  std::filesystem::create_directories(b);

  BindDefaultKeyValueStore(a);
  KeyValueStore& store = DefaultKeyValueStore();
  store.SetInt("fps", 90);
  BindDefaultKeyValueStore(b);
  // Rebinding changes the existing object, so references taken earlier stay valid and see the new
  // folder.
  EXPECT_EQ(&DefaultKeyValueStore(), &store);
  EXPECT_EQ(store.folder(), b);
  EXPECT_FALSE(store.HasKey("fps")) << "rebinding reads the new folder";
  // The value was saved in the first folder when it was set, and rebinding leaves it there.
  EXPECT_EQ(KeyValueStore(a).GetInt("fps"), 90);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// settings.kv planted as a link to a file elsewhere: the store may read through it once, but its
// next save puts a file of its own in that place and leaves the other file alone.
TEST(KeyValueStoreLinks, ALinkInPlaceOfTheFileIsReplacedNotWrittenThrough) {
  storage_test::TempFolder dir;
  const std::filesystem::path data = dir.path() / "data";
  std::filesystem::create_directories(data);
  dir.Put("elsewhere", R"({"fps": 30})");
  std::filesystem::create_symlink(dir.path() / "elsewhere", data / "settings.kv");

  KeyValueStore store(data);
  // The save covers the whole store and must replace the link itself; the checks below read both
  // ends.
  ASSERT_TRUE(store.SetInt("fps", 60));
  EXPECT_EQ(dir.Get("elsewhere"), R"({"fps": 30})");
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(data / "settings.kv")));
  EXPECT_EQ(KeyValueStore(data).GetInt("fps"), 60);
}

// A store of many entries, past the size where the reader starts indexing keys: all of them
// arrive, in order, and a repeated key keeps its last value.
TEST(KeyValueStoreLarge, ManyEntriesAllArriveInOrder) {
  storage_test::TempFolder dir;
  std::string text = "{";
  for (int i = 0; i < 1000; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",";
  // The text has 1001 members but 1000 keys: "k7" appears first with 7 and again at the end with
  // 70, and the later value must win.
  text += "\"k7\": 70}";
  dir.Put("settings.kv", text);
  KeyValueStore store(dir.path());
  EXPECT_EQ(store.GetInt("k999"), 999);
  EXPECT_EQ(store.GetInt("k7"), 70);
  ASSERT_TRUE(store.SetInt("k0", -1));
  const std::string saved = dir.Get("settings.kv");
  // The closing quote in the search text keeps "k1" from matching "k10" or "k100", so the
  // positions compared are those of the first two members.
  EXPECT_LT(saved.find("\"k0\": -1"), saved.find("\"k1\": 1")) << "members keep their order";
}

}  // namespace
}  // namespace engine
