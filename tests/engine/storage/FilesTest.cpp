/*
 * Exercises the storage file functions on real files in a temporary folder: atomic writes, reads,
 * listing, removal, moving files aside and keeping a backup. Failures are produced by a write
 * fault set to a number of bytes, after which the tests check both the content and the complete
 * list of entries, so that a forgotten temporary file shows up too. Other tests put links,
 * leftovers or unusual names in the way first. The backup tests follow a fixed order: read the
 * file together with its stamp, then pass both to the write that replaces it.
 */
#include "engine/storage/Files.h"

#include <gtest/gtest.h>

#include "tests/engine/storage/StorageTestFolder.h"

namespace engine {
namespace {

using storage_test::TempFolder;
using Names = std::vector<std::string>;

class StorageFiles : public ::testing::Test {
 protected:
  // The fault setting outlives a single call, so it is cleared here even when an ASSERT leaves a
  // test early; otherwise the next test's writes would fail.
  void TearDown() override { ClearWriteFaultForTests(); }
  TempFolder dir;
};

TEST_F(StorageFiles, WriteReadReplaceAndRemove) {
  ASSERT_TRUE(WriteFileAtomic(dir.path(), "save.json", "first"));
  ASSERT_TRUE(WriteFileAtomic(dir.path(), "save.json", "second, longer"));
  EXPECT_EQ(ReadWholeFile(dir.path(), "save.json"), "second, longer");
  EXPECT_TRUE(FileExists(dir.path(), "save.json"));
  EXPECT_EQ(dir.Entries(), Names{"save.json"});

  // Bytes go through untouched, empty content included.
  const std::string binary("a\0b\r\n\xff", 6);
  // The string was built with an explicit length of 6, because a plain literal would end at the
  // embedded zero byte after "a".
  ASSERT_TRUE(WriteFileAtomic(dir.path(), "blob", binary));
  EXPECT_EQ(ReadWholeFile(dir.path(), "blob"), binary);
  ASSERT_TRUE(WriteFileAtomic(dir.path(), "empty", ""));
  // An empty file reads as an empty string, while a missing one gives nullopt; callers can tell
  // the two apart.
  EXPECT_EQ(ReadWholeFile(dir.path(), "empty"), "");

  EXPECT_TRUE(RemoveFile(dir.path(), "save.json"));
  EXPECT_FALSE(FileExists(dir.path(), "save.json"));
  EXPECT_EQ(ReadWholeFile(dir.path(), "save.json"), std::nullopt);
  EXPECT_TRUE(RemoveFile(dir.path(), "save.json")) << "deleting what is already gone is fine";
}

TEST_F(StorageFiles, InterruptedWriteKeepsTheOldFileWhole) {
  const std::string oldSave = R"({"coin": 120})";
  const std::string newSave = R"({"coin": 999999, "diamond": 7})";
  ASSERT_TRUE(WriteFileAtomic(dir.path(), "slot.json", oldSave));

  // Before the first byte, midway, and with every byte written but not yet renamed.
  for (size_t failAfter : {size_t{0}, size_t{5}, newSave.size()}) {
    SCOPED_TRACE(failAfter);
    // Set again on each pass with a new byte count. The last count equals the full length, so the
    // write must also fail when only the step after the bytes remains.
    SetWriteFaultForTests(failAfter);
    FileResult result = WriteFileAtomic(dir.path(), "slot.json", newSave);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(dir.Get("slot.json"), oldSave);
    EXPECT_EQ(dir.Entries(), Names{"slot.json"}) << "the temporary file must be gone";
  }

  ClearWriteFaultForTests();
  ASSERT_TRUE(WriteFileAtomic(dir.path(), "slot.json", newSave));
  EXPECT_EQ(dir.Get("slot.json"), newSave);
}

TEST_F(StorageFiles, FailedFirstWriteLeavesNothing) {
  // Three of the eight bytes are written before the failure; with no older file to keep, the
  // folder must end up empty.
  SetWriteFaultForTests(3);
  EXPECT_FALSE(WriteFileAtomic(dir.path(), "new.json", "{\"a\": 1}"));
  EXPECT_TRUE(dir.Entries().empty());
}

TEST_F(StorageFiles, WriteIntoMissingFolderReportsWhy) {
  FileResult result = WriteFileAtomic(dir.path() / "missing", "a.json", "{}");
  EXPECT_FALSE(result);
  // The error must contain the name of the folder that could not be written to.
  EXPECT_NE(result.error.find("missing"), std::string::npos) << result.error;
}

TEST_F(StorageFiles, ListIsSortedFilteredAndSkipsLeftovers) {
  for (const char* name : {"b.json", "a.json", ".json", "settings.kv", "notes.json.bak", "c.json.kestrow-tmp"})
    dir.Put(name, "{}");
  std::filesystem::create_directory(dir.path() / "d.json");

  // "notes.json.bak" does not end in the extension, "c.json.kestrow-tmp" is a leftover temporary
  // file and "d.json" is a folder, so three names remain.
  EXPECT_EQ(ListFiles(dir.path(), ".json"), (Names{".json", "a.json", "b.json"}));
  // Even without a filter the temporary file and the folder stay out of the list.
  EXPECT_EQ(ListFiles(dir.path()), (Names{".json", "a.json", "b.json", "notes.json.bak", "settings.kv"}));
  EXPECT_TRUE(ListFiles(dir.path() / "missing").empty());
}

TEST_F(StorageFiles, NamesThatAreNotPlainNeverReachOutsideTheFolder) {
  // A file next to the data folder that a crafted save name would point at.
  const std::filesystem::path data = dir.path() / "data";
  std::filesystem::create_directory(data);
  dir.Put("secret.json", "outside");

  // Joining matters here: with std::filesystem, a folder joined with "/tmp/x.json" gives just
  // "/tmp/x.json", so an absolute name would drop the folder entirely. Every operation has to
  // check the name itself, as each one is called separately.
  for (std::string_view name : {"../secret.json", "..", "", "sub/x.json", "/tmp/x.json"}) {
    SCOPED_TRACE(std::string(name));
    EXPECT_FALSE(FileExists(data, name));
    EXPECT_EQ(ReadWholeFile(data, name), std::nullopt);
    EXPECT_FALSE(WriteFileAtomic(data, name, "overwritten"));
    EXPECT_FALSE(RemoveFile(data, name));
    EXPECT_FALSE(MoveFileAside(data, name, "moved"));
    EXPECT_FALSE(MoveFileAsideAsCorrupt(data, name));
  }
  EXPECT_EQ(dir.Get("secret.json"), "outside");
  // Refused writes must not leave even a temporary file behind.
  EXPECT_TRUE(std::filesystem::is_empty(data));
}

TEST_F(StorageFiles, RemoveRefusesAFolder) {
  std::filesystem::create_directory(dir.path() / "slot.json");
  // The folder is empty, and std::filesystem::remove deletes empty folders, so the refusal needs a
  // check of its own.
  EXPECT_FALSE(RemoveFile(dir.path(), "slot.json"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "slot.json"));
}

TEST_F(StorageFiles, MovingAsideNeverReplacesAnotherFile) {
  dir.Put("slot.json", "broken 2");
  dir.Put("slot.json.corrupt-1", "broken 1");
  dir.Put("taken", "keep me");

  EXPECT_FALSE(MoveFileAside(dir.path(), "slot.json", "taken"));
  EXPECT_EQ(dir.Get("taken"), "keep me");

  // Number 1 is taken, so the next free number is used and the older broken file survives.
  EXPECT_EQ(MoveFileAsideAsCorrupt(dir.path(), "slot.json"), "slot.json.corrupt-2");
  EXPECT_EQ(dir.Get("slot.json.corrupt-1"), "broken 1");
  EXPECT_EQ(dir.Get("slot.json.corrupt-2"), "broken 2");
  EXPECT_FALSE(FileExists(dir.path(), "slot.json"));
  EXPECT_TRUE(ListFiles(dir.path(), ".json").empty()) << "a corrupt save must stop counting as a save";

  std::string error;
  // The file has already been moved, so there is nothing left to move. This counts as a failure
  // with a reason, unlike RemoveFile, which succeeds on a missing file.
  EXPECT_EQ(MoveFileAsideAsCorrupt(dir.path(), "slot.json", &error), std::nullopt);
  EXPECT_FALSE(error.empty());
}

TEST_F(StorageFiles, LongestNameCanStillBeWrittenAndMovedAside) {
  const std::string longest(kMaxFileNameBytes, 'x');
  ASSERT_TRUE(WriteFileAtomic(dir.path(), longest, "data"));
  // ".corrupt-1" adds ten bytes to a name already at the limit, so kMaxFileNameBytes must stay far
  // enough below the file system's own limit for such suffixes, and for the temporary name used
  // while writing.
  EXPECT_EQ(MoveFileAsideAsCorrupt(dir.path(), longest), longest + ".corrupt-1");
}

struct NameCase {
  // A std::string rather than a C string, so that names with a zero byte keep their full length.
  std::string name;
  bool plain;
};

TEST(StorageFileNames, OnlyPlainFileNamesPass) {
  // The limit counts bytes, not characters, and is inclusive. Only "." and ".." are special among
  // names of dots, so "..." passes. Backslashes are refused as well as slashes, and so are control
  // characters, including 0x7f, while non-ASCII text and spaces pass.
  const NameCase cases[] = {
      {"save.json", true},
      {".json", true},  // the empty save name's file
      {"settings.kv.corrupt-3", true},
      {"kayıt-ş ğ İ.json", true},
      {"a b", true},
      {"...", true},
      {std::string(kMaxFileNameBytes, 'n'), true},
      {std::string(kMaxFileNameBytes + 1, 'n'), false},
      {"", false},
      {".", false},
      {"..", false},
      {"a/b", false},
      {"/abs", false},
      {"dir/", false},
      {"a\\b", false},
      {"..\\up", false},
      {std::string("a\0b", 3), false},
      {std::string("\0", 1), false},
      {"line\nbreak", false},
      {"tab\t", false},
      {"\x1b[31m", false},
      {"del\x7f", false},
  };
  for (const NameCase& c : cases) {
    // The size is printed too, because some of these names are empty or cannot be displayed.
    EXPECT_EQ(IsPlainFileName(c.name), c.plain) << "name of " << c.name.size() << " bytes: " << c.name;
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Someone with access to the folder plants links where the game writes: at the fixed temporary
// name older builds used, and at the file's own name. The game must write its own file and never
// the file a link points at.
TEST(StorageFileLinks, APlantedLinkIsNeverFollowedAndTheFileIsWritten) {
  TempFolder dir;
  const std::filesystem::path data = dir.path() / "data";
  std::filesystem::create_directories(data);
  const std::string victim = "do not touch\n";
  dir.Put("victim", victim);

  for (const std::string name : {"save.json", "save.json.bak", "settings.kv", "simulation.kv"}) {
    // First the link sits at the temporary name, then at the file's own name; a write through
    // either would change "victim".
    for (const bool atTarget : {false, true}) {
      SCOPED_TRACE(name + (atTarget ? " (link at the file itself)" : " (link at the temporary name)"));
      const std::string planted = atTarget ? name : name + std::string(kTempFileSuffix);
      std::filesystem::create_symlink(dir.path() / "victim", data / planted);

      ASSERT_TRUE(WriteFileAtomic(data, name, "new content"));
      EXPECT_EQ(dir.Get("victim"), victim);
      // symlink_status looks at the entry itself; the usual status call would follow a link and
      // report the regular file behind it.
      EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(data / name)))
          << "the file is a file of its own, no longer a link";
      EXPECT_EQ(ReadWholeFile(data, name), "new content");
      if (!atTarget)
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(data / planted)))
            << "a planted temporary link is cleared away";
      // Clears the name for the next pass, because create_symlink throws when its path already
      // exists.
      std::filesystem::remove(data / name);
    }
  }
}

TEST_F(StorageFiles, LeftoverTemporaryFilesOfAFileGoWithItsNextWrite) {
  // A leftover belongs to "save.json" if the temporary suffix follows the name directly or after a
  // dot and sixteen hex digits. "save.json.bak" plus such a token belongs to another file, and "x"
  // is no token, so those two stay.
  const std::string token = ".0123456789abcdef";
  const std::string suffix(kTempFileSuffix);
  dir.Put("save.json" + token + suffix, "{\"half");
  dir.Put("save.json" + suffix, "{\"older build");
  dir.Put("save.json.bak" + token + suffix, "another file's");
  dir.Put("save.json.x" + suffix, "not one of ours");
  ASSERT_TRUE(WriteFileAtomic(dir.path(), "save.json", "{}"));
  EXPECT_EQ(dir.Entries(), (Names{"save.json", "save.json.bak" + token + suffix, "save.json.x" + suffix}));
}

// ---- keeping the replaced file as the backup ---------------------------------------------------

// The file as a reader checked it, with the text it read.
struct Checked {
  std::string text;
  CheckedFile file;
};
Checked ReadChecked(const TempFolder& dir, const std::string& name) {
  Checked c;
  FileStamp stamp;
  // Text and stamp come from the same read, so they describe the same file. A missing file gives
  // empty text and a default stamp.
  c.text = ReadWholeFile(dir.path(), name, nullptr, &stamp).value_or("");
  c.file = {stamp, c.text};
  return c;
}

TEST_F(StorageFiles, TheReplacedFileBecomesTheBackupAndEveryWriteMakesANewFile) {
  FileStamp first, second;
  ASSERT_TRUE(WriteFileAtomic(dir.path(), "s.json", "one", &first));
  EXPECT_EQ(StampOfFile(dir.path(), "s.json"), first) << "the stamp given is the file's";
  Checked read = ReadChecked(dir, "s.json");
  EXPECT_EQ(read.file.stamp, first);
  std::string problem;
  // The stamp in read.file tells the write that the file on disk is still the one that was read,
  // so it can be kept as the backup.
  ASSERT_TRUE(WriteFileAtomicKeepingBackup(dir.path(), "s.json", "two", "s.json.bak", read.file, &problem, &second));
  EXPECT_EQ(problem, "");
  EXPECT_EQ(dir.Get("s.json"), "two");
  EXPECT_EQ(dir.Get("s.json.bak"), "one");
  // Replacing makes a new file instead of rewriting the old one, so the stamps must differ:
  // "second" is now at s.json and "first" has moved to s.json.bak.
  EXPECT_NE(second, first);
  EXPECT_EQ(StampOfFile(dir.path(), "s.json.bak"), first) << "the backup is the old file itself, not a copy";
  EXPECT_EQ(dir.Entries(), (Names{"s.json", "s.json.bak"}));

  // And again: the backup moves on, the file before it goes.
  read = ReadChecked(dir, "s.json");
  ASSERT_TRUE(WriteFileAtomicKeepingBackup(dir.path(), "s.json", "three", "s.json.bak", read.file));
  EXPECT_EQ(dir.Get("s.json"), "three");
  EXPECT_EQ(dir.Get("s.json.bak"), "two");
  EXPECT_EQ(StampOfFile(dir.path(), "missing"), std::nullopt);
}

// What was checked is what is kept: a file put in place of the one read (by hand, by another
// program) never becomes the backup; the text that was read and checked does.
TEST_F(StorageFiles, AFileChangedSinceItWasCheckedIsNotKeptButTheCheckedTextIs) {
  ASSERT_TRUE(WriteFileAtomic(dir.path(), "s.json", "checked"));
  Checked read = ReadChecked(dir, "s.json");
  // Changes the file after its stamp and text were taken; keeping whatever is on disk now would
  // turn the damaged text into the backup.
  dir.Put("s.json", "damaged since");
  ASSERT_TRUE(WriteFileAtomicKeepingBackup(dir.path(), "s.json", "new", "s.json.bak", read.file));
  EXPECT_EQ(dir.Get("s.json.bak"), "checked");
  EXPECT_EQ(dir.Get("s.json"), "new");
  EXPECT_EQ(dir.Entries(), (Names{"s.json", "s.json.bak"}));
}

// A write that fails after the backup was kept leaves the old file and a whole backup; the next
// write (the backup already being the file it replaces) goes through and leaves nothing behind.
TEST_F(StorageFiles, AFailedWriteAfterTheBackupLeavesBothWholeAndTheNextWriteWorks) {
  ASSERT_TRUE(WriteFileAtomic(dir.path(), "s.json", "old backup"));
  Checked read = ReadChecked(dir, "s.json");
  ASSERT_TRUE(WriteFileAtomicKeepingBackup(dir.path(), "s.json", "current", "s.json.bak", read.file));
  // The new text has twelve bytes, so these cuts fall before the start, early on and inside the
  // last word.
  for (size_t cut : {size_t(0), size_t(3), size_t(9)}) {
    // Read anew on each pass, so that the stamp describes the file as the previous failed write
    // left it.
    read = ReadChecked(dir, "s.json");
    SetWriteFaultForTests(cut);
    EXPECT_FALSE(WriteFileAtomicKeepingBackup(dir.path(), "s.json", "the next one", "s.json.bak", read.file));
    ClearWriteFaultForTests();
    EXPECT_EQ(dir.Get("s.json"), "current") << cut;
    const std::string backup = dir.Get("s.json.bak");
    // Both are accepted, because the failure may come before or after the current file takes the
    // backup's place; what counts is that the backup is never partial.
    EXPECT_TRUE(backup == "old backup" || backup == "current") << cut;
    EXPECT_EQ(dir.Entries(), (Names{"s.json", "s.json.bak"})) << cut;
  }
  read = ReadChecked(dir, "s.json");
  ASSERT_TRUE(WriteFileAtomicKeepingBackup(dir.path(), "s.json", "the next one", "s.json.bak", read.file));
  EXPECT_EQ(dir.Get("s.json"), "the next one");
  EXPECT_EQ(dir.Get("s.json.bak"), "current");
  EXPECT_EQ(dir.Entries(), (Names{"s.json", "s.json.bak"}));
}

// A crash between linking the backup and renaming it leaves a temporary link; it is removed by
// the next write, with the file's own leftovers.
TEST_F(StorageFiles, LeftoverBackupLinksGoWithTheNextWrite) {
  ASSERT_TRUE(WriteFileAtomic(dir.path(), "s.json", "one"));
  // Leftovers of the backup's name go here because this write is given that name. The plain write
  // of "save.json" tested earlier leaves those of "save.json.bak" alone.
  dir.Put("s.json.bak.0123456789abcdef" + std::string(kTempFileSuffix), "one");
  dir.Put("s.json.fedcba9876543210" + std::string(kTempFileSuffix), "half");
  Checked read = ReadChecked(dir, "s.json");
  ASSERT_TRUE(WriteFileAtomicKeepingBackup(dir.path(), "s.json", "two", "s.json.bak", read.file));
  EXPECT_EQ(dir.Entries(), (Names{"s.json", "s.json.bak"}));
}

}  // namespace
}  // namespace engine
