#pragma once
// SaveLoadPanel: the menu's save panel. Save writes the current save now and shows a short
// "saved" text; Load (after a yes on its confirmation panel) puts the saved game back over the
// current one without reloading the scene; Delete opens the delete panel.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Kestrow::Saving {
class SavingWrapper;
}

namespace Kestrow::UI {

class SaveLoadPanel : public engine::Component {
 public:
  static constexpr float kSavedTextSeconds = 1;

  // ---- authored ----
  engine::Handle<engine::Button> quitButton;
  engine::Handle<engine::Button> saveButton;
  engine::Handle<engine::Button> loadButton;           // opens loadGamePanel
  engine::Handle<engine::Button> deleteButton;         // opens the delete panel
  engine::Handle<engine::Button> yesButton;            // on loadGamePanel: load
  engine::Handle<engine::Button> noButton;             // on loadGamePanel: back
  engine::Handle<engine::Button> quitLoadPanelButton;  // on loadGamePanel: back
  engine::Handle<engine::GameObject> loadGamePanel;    // "load the saved game?"
  engine::Handle<engine::GameObject> deletePanel;      // the DeleteGamePanel's object
  engine::Handle<engine::Text> savingText;             // shown for a moment after a save

  // ---- found when created ----
  // From the sound registry (AudioManager): its positive and negative sounds.
  engine::Handle<engine::AudioSource> buttonSound;
  engine::Handle<engine::AudioSource> quitSound;
  engine::Handle<Saving::SavingWrapper> savingWrapper;

  // ---- run time ----
  engine::RoutineHandle saveTextCoroutine;

  static void DeclareFields(engine::Fields<SaveLoadPanel>& f);

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  void SaveGame();
  void LoadGame();
  void OpenLoadPanel();
  void CloseLoadPanel();
  void QuitPanel();
  void DeleteGame();

  bool IsSavedTextShowing() const;

 private:
  engine::Routine ShowSavedText();
  static void Play(const engine::Handle<engine::AudioSource>& sound);
};

}  // namespace Kestrow::UI
