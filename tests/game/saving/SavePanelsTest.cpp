// The save panel and the two-question delete panel, driven through their buttons.
#include <gtest/gtest.h>

#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/UI/DeleteGamePanel.h"
#include "game/Sound/AudioManager.h"
#include "game/UI/SaveLoadPanel.h"
#include "tests/game/saving/SaveWorld.h"

namespace saving_test {
namespace {

using Kestrow::UI::DeleteGamePanel;
using Kestrow::UI::SaveLoadPanel;

// Names such as "Yes" occur under several parents, so the tests keep the returned references
// instead of looking buttons up by name.
engine::Button& MakeButton(engine::Scene& scene, const char* name, engine::GameObject& parent) {
  return scene.CreateObject(name, &parent).AddComponent<engine::Button>();
}

// Members are initialised in the order they are declared, after the SaveWorld base has made the
// scene. A parent object must therefore stay above the buttons that are created under it.
struct PanelWorld : SaveWorld {
  engine::GameObject& saveObject = scene.CreateObject("Save Load Panel");
  engine::Button& quit = MakeButton(scene, "Quit", saveObject);
  engine::Button& save = MakeButton(scene, "Save", saveObject);
  engine::Button& load = MakeButton(scene, "Load", saveObject);
  engine::Button& remove = MakeButton(scene, "Delete", saveObject);
  engine::GameObject& loadPanel = scene.CreateObject("Load Game Panel", &saveObject);
  engine::Button& yes = MakeButton(scene, "Yes", loadPanel);
  engine::Button& no = MakeButton(scene, "No", loadPanel);
  engine::Button& closeLoad = MakeButton(scene, "Close", loadPanel);
  engine::Text& savedText = scene.CreateObject("Saved Text", &saveObject).AddComponent<engine::Text>();

  engine::GameObject& deleteObject = scene.CreateObject("Delete Game Panel");
  engine::GameObject& first = scene.CreateObject("First", &deleteObject);
  engine::Button& firstYes = MakeButton(scene, "Yes", first);
  engine::Button& firstNo = MakeButton(scene, "No", first);
  engine::GameObject& second = scene.CreateObject("Second", &deleteObject);
  engine::Button& sureYes = MakeButton(scene, "Yes", second);
  engine::Button& sureNo = MakeButton(scene, "No", second);
  engine::Button& closeDelete = MakeButton(scene, "Close", deleteObject);
  engine::GameObject& restart = scene.CreateObject("Restart Panel");

  // Null until the constructor body runs, because each panel is added only after its object has
  // been switched off.
  SaveLoadPanel* savePanel = nullptr;
  DeleteGamePanel* deletePanel = nullptr;

  PanelWorld() {
    // Switched off before the component is added, so the panel cannot start while its button
    // pointers are still unset. The delete panel below follows the same order.
    saveObject.SetActive(false);
    savePanel = &saveObject.AddComponent<SaveLoadPanel>();
    savePanel->quitButton = &quit;
    savePanel->saveButton = &save;
    savePanel->loadButton = &load;
    savePanel->deleteButton = &remove;
    savePanel->yesButton = &yes;
    savePanel->noButton = &no;
    savePanel->quitLoadPanelButton = &closeLoad;
    savePanel->loadGamePanel = &loadPanel;
    savePanel->deletePanel = &deleteObject;
    savePanel->savingText = &savedText;
    loadPanel.SetActive(false);
    // Hidden from the start, so that a visible text in a test can only come from a save.
    savedText.gameObject().SetActive(false);

    deleteObject.SetActive(false);
    deletePanel = &deleteObject.AddComponent<DeleteGamePanel>();
    deletePanel->firstYesButton = &firstYes;
    deletePanel->firstNoButton = &firstNo;
    deletePanel->sureYesButton = &sureYes;
    deletePanel->sureNoButton = &sureNo;
    deletePanel->quitButton = &closeDelete;
    deletePanel->firstPanel = &first;
    deletePanel->secondPanel = &second;
    deletePanel->restartPanel = &restart;
    restart.SetActive(false);
  }

  // Call this before clicking anything: until the step has run, the buttons have no handlers. It
  // also serves to reopen the panel after it was closed.
  void OpenSavePanel() {
    saveObject.SetActive(true);
    Step();  // first start: the buttons are wired
  }
  // Goes through the save panel's own Delete button, so OpenSavePanel must have run first. The
  // step lets the delete panel start and wire its buttons before a test clicks them.
  void OpenDeletePanel() {
    remove.Click();
    Step();
  }
  // Reads the text object's own flag, so closing the panel around it is not enough to make this
  // false.
  bool TextShown() const { return savedText.gameObject().activeSelf(); }
};

TEST(SaveLoadPanel, SavingShowsTheSavedTextOnceForASecondFromTheFirstPress) {
  SaveFolder folder;
  PanelWorld w;
  w.OpenSavePanel();
  w.save.Click();
  EXPECT_TRUE(folder.Has(".json"));
  EXPECT_TRUE(w.TextShown());
  w.StepSeconds(0.5);
  w.save.Click();
  EXPECT_EQ(w.wrapper->saveCount, 2) << "both presses save";
  // At 0.95 seconds after the first press the text is still up, and at 1.05 it is gone. Had the
  // second press restarted the time, it would stay until 1.5.
  w.StepSeconds(0.45);
  EXPECT_TRUE(w.TextShown());
  w.StepSeconds(0.1);
  EXPECT_FALSE(w.TextShown()) << "one second after the first press, not the second";
}

TEST(SaveLoadPanel, TheSavedTextIsNotShownWhenTheSaveFailed) {
  SaveFolder folder;
  PanelWorld w;
  w.OpenSavePanel();
  // The write breaks off after 10 bytes, so the save fails with nothing yet in the folder.
  engine::SetWriteFaultForTests(10);
  engine::LogCapture log;
  w.save.Click();
  EXPECT_FALSE(w.TextShown());
  EXPECT_FALSE(folder.Has(".json"));
  engine::ClearWriteFaultForTests();
  // With writing restored, the second press shows that a failed save does not block the text for
  // later ones.
  w.save.Click();
  EXPECT_TRUE(w.TextShown());
}

TEST(SaveLoadPanel, ClosingThePanelHidesTheSavedTextAtOnce) {
  SaveFolder folder;
  PanelWorld w;
  w.OpenSavePanel();
  w.save.Click();
  // Well inside the text's one second, so it is the closing and not the timer that hides it.
  w.StepSeconds(0.25);
  w.quit.Click();
  EXPECT_FALSE(w.TextShown());
  EXPECT_FALSE(w.saveObject.activeSelf());

  // A press while the text is up does not start it anew, so closing must also clear the note that
  // it is showing; otherwise this save would stay silent.
  w.OpenSavePanel();
  w.save.Click();
  EXPECT_TRUE(w.TextShown()) << "the next save shows it again";
}

TEST(SaveLoadPanel, LoadingAsksFirstThenPutsTheSaveBack) {
  SaveFolder folder;
  PanelWorld w;
  w.Play();
  w.OpenSavePanel();
  w.save.Click();
  // The file holds index 7 from Play. Moving the live value to 20 tells the two answers apart: No
  // leaves 20, Yes brings back 7.
  w.controller->currentEnemySpawnerIndex = 20;

  w.load.Click();
  EXPECT_TRUE(w.loadPanel.activeSelf());
  w.no.Click();
  EXPECT_FALSE(w.loadPanel.activeSelf());
  EXPECT_EQ(w.controller->currentEnemySpawnerIndex, 20);

  w.load.Click();
  w.yes.Click();
  EXPECT_FALSE(w.loadPanel.activeSelf());
  EXPECT_EQ(w.controller->currentEnemySpawnerIndex, 7);
}

TEST(DeleteGamePanel, DecliningTheSecondQuestionAsksTheFirstAgainNextTime) {
  SaveFolder folder;
  PanelWorld w;
  w.Play();
  w.OpenSavePanel();
  w.save.Click();
  w.OpenDeletePanel();
  EXPECT_TRUE(w.first.activeSelf());
  EXPECT_FALSE(w.second.activeSelf());
  w.firstYes.Click();
  EXPECT_FALSE(w.first.activeSelf());
  EXPECT_TRUE(w.second.activeSelf());
  w.sureNo.Click();
  EXPECT_FALSE(w.deleteObject.activeSelf());
  EXPECT_TRUE(folder.Has(".json")) << "nothing deleted";

  // The panel was closed from its second question, so opening it must put the first one back.
  w.OpenDeletePanel();
  EXPECT_TRUE(w.first.activeSelf());
  EXPECT_FALSE(w.second.activeSelf());
  w.firstNo.Click();
  EXPECT_FALSE(w.deleteObject.activeSelf());
  // The close button is tried from the second question too, and must switch that question off
  // along with the panel.
  w.OpenDeletePanel();
  w.firstYes.Click();
  w.closeDelete.Click();
  EXPECT_FALSE(w.deleteObject.activeSelf());
  EXPECT_FALSE(w.second.activeSelf());
  EXPECT_TRUE(folder.Has(".json"));
  // A delete would set the goblin's rates to 1, while after Play they follow the controller's
  // power rate.
  EXPECT_EQ(w.goblinScaling.GetDamageRate(), w.controller->GetEnemyPowerRate()) << "nothing reset";
}

TEST(DeleteGamePanel, TheSecondYesDeletesTheGameAndShowsTheRestartPanel) {
  SaveFolder folder;
  PanelWorld w;
  w.Play();
  w.OpenSavePanel();
  w.save.Click();
  // The first save has nothing to back up; the second turns it into the .bak file that the delete
  // must remove too.
  w.save.Click();
  ASSERT_TRUE(folder.Has(".json.bak"));
  folder.Put(".json.corrupt-1", "an old accident");
  // Stands for settings kept outside the save file, which the delete clears as well.
  engine::DefaultKeyValueStore().SetString("fps", "60");

  w.OpenDeletePanel();
  w.firstYes.Click();
  engine::LogCapture log;
  w.sureYes.Click();
  EXPECT_TRUE(w.restart.activeSelf());
  EXPECT_FALSE(folder.Has(".json"));
  EXPECT_FALSE(folder.Has(".json.bak")) << "or the deleted game would come back from it";
  EXPECT_TRUE(folder.Has(".json.corrupt-1")) << "a kept damaged file is for a human to remove";
  EXPECT_FALSE(engine::DefaultKeyValueStore().HasKey("fps"));
  EXPECT_EQ(w.goblinScaling.GetData(), (Kestrow::Stats::InfinitiveData{1, 1, 1, 1}));
}

}  // namespace
}  // namespace saving_test

namespace saving_test {
namespace {

TEST(SavePanels, TakeTheirSoundsFromTheSoundRegistry) {
  SaveFolder folder;
  // Declared before the world, so it is destroyed after it and the audio system's pointer stays
  // valid throughout.
  engine::RecordingMixer mixer;
  PanelWorld w;
  w.scene.System<engine::AudioSystem>().SetMixer(&mixer);
  auto& audio = w.scene.CreateObject("Audio Manager").AddComponent<Kestrow::Sound::AudioManager>();
  // With playOnAwake off the sources do not start by themselves, so the counts below reflect what
  // the panels asked for.
  auto sound = [&](const char* clip) {
    auto& source = w.scene.CreateObject(clip).AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.clip = clip;
    return &source;
  };
  audio.positiveSound = sound("confirm.ogg");
  audio.negativeSound = sound("close.ogg");
  audio.strongPopupSound = sound("popup.ogg");

  // The sounds must be registered by now, because opening the panel already plays one. The counts
  // are running totals: confirm goes to 2 with the first Yes, close to 2 when the save panel
  // itself is shut.
  w.OpenSavePanel();
  EXPECT_EQ(mixer.PlayCount("confirm.ogg"), 1) << "opening the save panel";
  w.OpenDeletePanel();
  EXPECT_EQ(mixer.PlayCount("popup.ogg"), 1) << "the delete question pops up";
  w.firstYes.Click();
  EXPECT_EQ(mixer.PlayCount("confirm.ogg"), 2);
  w.sureNo.Click();
  EXPECT_EQ(mixer.PlayCount("close.ogg"), 1);
  w.quit.Click();
  EXPECT_EQ(mixer.PlayCount("close.ogg"), 2);
}

}  // namespace
}  // namespace saving_test
