// When the game saves by itself, and what a first start looks like.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/saving/SaveWorld.h"

namespace saving_test {
namespace {

// The folder is empty, so waking the save front end in the world's constructor finds nothing to
// load. The default save has an empty name, which makes its file plain ".json". No backup is
// expected beside it, because there was no earlier save to keep.
TEST(SavingWrapper, AFirstStartRestoresNothingAndTheFirstSaveCreatesTheDefaultFile) {
  SaveFolder folder;
  SaveWorld w;
  EXPECT_TRUE(w.settingsPanel.activeSelf()) << "the settings panel keeps its authored visibility";
  EXPECT_EQ(w.controller->currentEnemySpawnerIndex, 0);
  EXPECT_FALSE(folder.Has(".json"));
  ASSERT_TRUE(w.wrapper->Save());
  EXPECT_TRUE(folder.Has(".json"));
  EXPECT_FALSE(folder.Has(".json.bak"));
}

// SaveWorld adds a save system itself, so this test uses a bare scene: the one found here can only
// have come along with the wrapper.
TEST(SavingWrapper, BringsItsSaveSystemWhenTheObjectHasNone) {
  SaveFolder folder;
  engine::Scene scene;
  Kestrow::RegisterGameTypes();
  auto& wrapper = scene.CreateObject("Saving").AddComponent<Kestrow::Saving::SavingWrapper>();
  EXPECT_NE(wrapper.GetComponent<Kestrow::Saving::JsonSavingSystem>(), nullptr);
  EXPECT_TRUE(wrapper.Save());
}

TEST(SavingWrapper, SavesByItselfOnlyInTheMenuAfterABattleAndNeverWhileDeveloping) {
  struct Case {
    const char* when;
    bool saveable, inEditor, paused;  // paused: the app goes to the background (false: it comes back)
    bool quit;                        // the app quits instead
    bool saves;
  };
  const Case cases[] = {
      {"background in the menu", true, false, true, false, true},
      {"quit in the menu", true, false, false, true, true},
      {"background in a battle", false, false, true, false, false},
      {"quit in a battle", false, false, false, true, false},
      {"back from the background", true, false, false, false, false},
      {"background while developing", true, true, true, false, false},
      {"quit while developing", true, true, false, true, false},
  };
  // Every case gets a new folder and world, so a file or a save count left by one case cannot
  // satisfy the next.
  for (const Case& c : cases) {
    SaveFolder folder;
    SaveWorld w;
    w.controller->isSaveable = c.saveable;
    w.controller->isInEditor = c.inEditor;
    if (c.quit) w.scene.BroadcastApplicationQuit();
    else w.scene.BroadcastApplicationPause(c.paused);
    EXPECT_EQ(folder.Has(".json"), c.saves) << c.when;
    EXPECT_EQ(w.wrapper->saveCount, c.saves ? 1 : 0) << c.when;
  }
}

TEST(SavingWrapper, LoadPutsTheFileBackOverTheCurrentGame) {
  SaveFolder folder;
  SaveWorld w;
  w.Play();
  ASSERT_TRUE(w.wrapper->Save());
  // Play() left the index at 7 and the diamonds at 42. Both are changed after the save, so Load
  // has to overwrite live values, not fill in defaults.
  w.controller->currentEnemySpawnerIndex = 11;
  w.purse->diamond = 1;
  engine::LogCapture log;
  w.wrapper->Load();
  EXPECT_EQ(w.controller->currentEnemySpawnerIndex, 7);
  EXPECT_EQ(w.purse->diamond, 42);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "LOADED"));
}

TEST(SavingWrapper, AnInterruptedSaveReportsFailureAndLeavesTheLastSave) {
  SaveFolder folder;
  SaveWorld w;
  w.Play();
  ASSERT_TRUE(w.wrapper->Save());
  const std::string saved = folder.Get(".json");
  w.controller->currentEnemySpawnerIndex = 8;
  // Half the length of the last save, so the next write breaks off partway. The index goes from 7
  // to 8, one digit either way, which keeps the new text about as long as the old.
  engine::SetWriteFaultForTests(saved.size() / 2);
  engine::LogCapture log;
  EXPECT_FALSE(w.wrapper->Save());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "was not saved"));
  EXPECT_EQ(folder.Get(".json"), saved);
  // Cleared before the restart so the second world runs without the fault. SaveFolder's destructor
  // clears it too, in case an assertion ends the test early.
  engine::ClearWriteFaultForTests();

  // A second world on the same folder loads while it is being built. Reading 7 and not 8 shows
  // that nothing of the broken save got through.
  SaveWorld restarted;
  EXPECT_EQ(restarted.controller->currentEnemySpawnerIndex, 7) << "the last complete save";
}

TEST(SavingWrapper, ListsTheSavesInTheFolder) {
  SaveFolder folder;
  SaveWorld w;
  for (const char* name : {"b.json", "a.json", ".json", "a.json.bak", "c.json.corrupt-1", "notes.txt"})
    folder.Put(name, "{}");
  folder.Put(std::string("d.json") + std::string(engine::kTempFileSuffix), "{");
  // Names come back sorted and without ".json", so the default save is the empty string. Backups,
  // corrupt copies, temporary files and other extensions are left out.
  EXPECT_EQ(w.system->ListSaves(), (std::vector<std::string>{"", "a", "b"}));
}

}  // namespace
}  // namespace saving_test
