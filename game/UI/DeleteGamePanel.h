#pragma once
// DeleteGamePanel: deleting the save takes two yeses. The second starts the restart: the restart
// panel shows, the save and the settings are deleted, every shared asset goes back to a new game
// and the scene loads again a moment later.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Kestrow::Saving {
class SavingWrapper;
}

namespace Kestrow::UI {

class DeleteGamePanel : public engine::Component {
 public:
  // ---- authored ----
  engine::Handle<engine::Button> firstYesButton;
  engine::Handle<engine::Button> firstNoButton;
  engine::Handle<engine::Button> sureYesButton;
  engine::Handle<engine::Button> sureNoButton;
  engine::Handle<engine::Button> quitButton;
  engine::Handle<engine::GameObject> firstPanel;    // "delete your game?"
  engine::Handle<engine::GameObject> secondPanel;   // "are you sure?"
  engine::Handle<engine::GameObject> restartPanel;  // shown while the game restarts

  // ---- found when created ----
  // From the sound registry (AudioManager): its positive, strong pop-up and negative sounds.
  engine::Handle<engine::AudioSource> positiveSound;
  engine::Handle<engine::AudioSource> popupSound;
  engine::Handle<engine::AudioSource> quitSound;
  engine::Handle<Saving::SavingWrapper> savingWrapper;

  static void DeclareFields(engine::Fields<DeleteGamePanel>& f);

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  void OpenSecondPanel();
  void ClosePanel();
  void CloseSecondPanel();
  void CloseAllPanel();
  void DeleteGame();

 private:
  static void Play(const engine::Handle<engine::AudioSource>& sound);
  static void Show(const engine::Handle<engine::GameObject>& panel, bool show);
};

}  // namespace Kestrow::UI
