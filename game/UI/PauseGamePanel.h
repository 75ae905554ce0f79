#pragma once
// PauseGamePanel: the battle's pause. Opening it stops the game (time scale 0: enemies, shots,
// cooldowns, mana and the wave-pass countdown all wait) and halves the battle music; its focus
// layer over the whole screen takes every touch. Continue (or close) goes on at the speed the
// player had chosen; back to menu abandons the battle (no defeat, no save, the wave counter
// stays) and returns at 1x.
//
// However the panel goes away, time runs again afterwards: closed any other way it resumes as
// Continue would, and once the battle has ended under it, it resumes at the menu's 1x rather
// than the battle's speed.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Kestrow::Core {
class ShowHideGameobjects;
}

namespace Kestrow::UI {

class PauseGamePanel : public engine::Component {
 public:
  // ---- authored ----
  engine::Handle<engine::Button> backMenuButton;
  engine::Handle<engine::Button> continueGameButton;
  engine::Handle<engine::Button> quitButton;       // closes the panel as Continue does
  engine::Handle<engine::GameObject> focusPanel;  // the screen-wide layer that takes the touches

  // ---- found when created ----
  engine::Handle<engine::AudioSource> positiveSound;  // from the sound registry
  engine::Handle<engine::AudioSource> negativeSound;
  engine::Handle<Core::ShowHideGameobjects> gameController;

  // ---- run time ----
  float lastTimeScale = 1;  // the speed to go on at
  bool isOpened = false;    // the panel has been opened (and started) before

  static void DeclareFields(engine::Fields<PauseGamePanel>& f);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  void ContinueGame();
  void BackToMenu();

 private:
  void FindReferences();
  // Undoes what opening did, once per opening: the music back to full and time running.
  void Resume();

  engine::Handle<engine::AudioSource> halvedMusic_;  // the battle music this opening lowered
  bool pausing_ = false;                             // this opening has not been undone yet
};

}  // namespace Kestrow::UI
