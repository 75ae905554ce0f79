// Saves whose write runs on a thread of its own: the order in which the folder sees them, what
// a failed write leaves, and what a crash in the middle of one leaves.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "engine/core/Log.h"
#include "game/Saving/SaveFile.h"
#include "tests/game/saving/SaveWorld.h"

namespace saving_test {
namespace {

TEST(BackgroundSave, TheNextSaveWaitsForTheLastAndKeepsItAsTheBackup) {
  SaveFolder folder;
  std::string first;
  {
    SaveWorld w;
    w.Play();
    ASSERT_TRUE(w.wrapper->SaveInBackground());
    w.controller->currentEnemySpawnerIndex = 9;
    ASSERT_TRUE(w.wrapper->SaveInBackground());
    ASSERT_TRUE(w.system->FinishWrite());
    first = folder.Get(".json.bak");
    EXPECT_NE(first.find("\"spawnerIndex\": 7"), std::string::npos) << first;
    EXPECT_NE(folder.Get(".json").find("\"spawnerIndex\": 9"), std::string::npos);
  }
  SaveWorld restarted;
  EXPECT_EQ(restarted.controller->currentEnemySpawnerIndex, 9);
}

// Whatever touches the folder after a background save sees that save, never the one before it.
TEST(BackgroundSave, EveryLaterCallOnTheFolderSeesTheSave) {
  struct Case {
    const char* what;
    std::function<void(SaveWorld&, SaveFolder&)> check;
  };
  const Case cases[] = {
      {"a load restores it",
       [](SaveWorld& w, SaveFolder&) {
         w.controller->currentEnemySpawnerIndex = 3;
         w.wrapper->Load();
         EXPECT_EQ(w.controller->currentEnemySpawnerIndex, 7);
       }},
      {"the folder lists it", [](SaveWorld& w, SaveFolder&) { EXPECT_TRUE(w.system->HasSave("")); }},
      {"a delete removes it for good",
       [](SaveWorld& w, SaveFolder& folder) {
         w.wrapper->Delete();
         EXPECT_FALSE(folder.Has(".json"));
         EXPECT_FALSE(folder.Has(".json.bak"));
       }},
      {"a plain save after it keeps it as the backup",
       [](SaveWorld& w, SaveFolder& folder) {
         w.controller->currentEnemySpawnerIndex = 8;
         ASSERT_TRUE(w.wrapper->Save());
         EXPECT_NE(folder.Get(".json.bak").find("\"spawnerIndex\": 7"), std::string::npos);
       }},
  };
  for (const Case& c : cases) {
    SaveFolder folder;
    SaveWorld w;
    w.Play();
    ASSERT_TRUE(w.wrapper->SaveInBackground()) << c.what;
    c.check(w, folder);
  }
}

TEST(BackgroundSave, TheGameClosingWithAWriteInFlightLeavesItOnDisk) {
  SaveFolder folder;
  {
    SaveWorld w;
    w.Play();
    ASSERT_TRUE(w.wrapper->SaveInBackground());
  }
  std::optional<engine::Json> saved = Kestrow::Saving::ParseSaveText(folder.Get(".json"));
  ASSERT_TRUE(saved.has_value()) << "the file is complete";
  SaveWorld restarted;
  EXPECT_EQ(restarted.purse->diamond, 42);
}

TEST(BackgroundSave, AFailedWriteIsReportedWhenCollectedAndTheNextSaveStillWorks) {
  SaveFolder folder;
  SaveWorld w;
  w.Play();
  ASSERT_TRUE(w.wrapper->Save());
  const std::string saved = folder.Get(".json");
  w.controller->currentEnemySpawnerIndex = 8;
  engine::SetWriteFaultForTests(saved.size() / 2);
  {
    engine::LogCapture log;
    EXPECT_TRUE(w.wrapper->SaveInBackground()) << "the state was captured";
    EXPECT_FALSE(w.system->FinishWrite());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "was not saved"));
  }
  engine::ClearWriteFaultForTests();
  EXPECT_EQ(folder.Get(".json"), saved) << "the last complete save is untouched";

  ASSERT_TRUE(w.wrapper->SaveInBackground());
  ASSERT_TRUE(w.system->FinishWrite());
  EXPECT_EQ(folder.Get(".json.bak"), saved) << "the file the failed write left in place is the backup";
  SaveWorld restarted;
  EXPECT_EQ(restarted.controller->currentEnemySpawnerIndex, 8);
}

// The process dies (here: a child that exits at once, its writer thread with it) at moments
// spread over the write: the save is always the complete old one or the complete new one, and
// so is the backup.
TEST(BackgroundSave, ACrashDuringTheWriteLeavesACompleteOldOrNewSave) {
  SaveFolder folder;
  SaveWorld w;
  w.Play();
  auto saveOld = [&] {
    w.controller->currentEnemySpawnerIndex = 7;
    ASSERT_TRUE(w.wrapper->Save());
  };
  saveOld();
  const std::string oldSave = folder.Get(".json");
  std::vector<int> delaysUs;
  for (int us = 0; us <= 3000; us += 150) delaysUs.push_back(us);
  delaysUs.push_back(200'000);  // long enough for the write to finish: the child's save is real
  std::vector<std::string> seen, seenBackups;
  for (int delayUs : delaysUs) {
    saveOld();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // A game of its own: the parent's writer thread does not live on in the child.
      SaveWorld game;
      game.controller->currentEnemySpawnerIndex = 9;
      game.wrapper->SaveInBackground();
      ::usleep(useconds_t(delayUs));
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    seen.push_back(folder.Get(".json"));
    seenBackups.push_back(folder.Get(".json.bak"));
  }
  w.controller->currentEnemySpawnerIndex = 9;
  ASSERT_TRUE(w.wrapper->Save());
  const std::string newSave = folder.Get(".json");
  ASSERT_NE(newSave, oldSave);
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_TRUE(seen[i] == oldSave || seen[i] == newSave) << "crash " << i << " left:\n" << seen[i];
    EXPECT_TRUE(seenBackups[i] == oldSave || seenBackups[i] == newSave) << "crash " << i;
  }
  EXPECT_EQ(seen.back(), newSave) << "the child that lived long enough saved";
}

}  // namespace
}  // namespace saving_test
