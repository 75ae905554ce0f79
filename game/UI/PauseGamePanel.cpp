#include "game/UI/PauseGamePanel.h"

#include "engine/core/Scene.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Sound/AudioManager.h"

namespace Kestrow::UI {

void PauseGamePanel::DeclareFields(engine::Fields<PauseGamePanel>& f) {
  f.Add("backMenuButton", &PauseGamePanel::backMenuButton);
  f.Add("continueGameButton", &PauseGamePanel::continueGameButton);
  f.Add("quitButton", &PauseGamePanel::quitButton);
  f.Add("focusPanel", &PauseGamePanel::focusPanel);
}

void PauseGamePanel::Awake() { FindReferences(); }

void PauseGamePanel::FindReferences() {
  engine::Scene& s = scene();
  if (!positiveSound || !negativeSound)
    if (auto* audio = s.FindObjectOfType<Sound::AudioManager>(true)) {
      if (!positiveSound) positiveSound = audio->GetPositiveSound();
      if (!negativeSound) negativeSound = audio->GetNegativeSound();
    }
  if (!gameController)
    if (engine::GameObject* o = s.FindWithTag("GameController"))
      gameController = o->GetComponent<Core::ShowHideGameobjects>();
}

void PauseGamePanel::OnEnable() {
  // Objects later in the scene than this one may not have existed when it woke.
  FindReferences();
  if (!isOpened && focusPanel) focusPanel->SetActive(true);
  halvedMusic_ = gameController ? gameController->GetWarSound() : nullptr;
  if (halvedMusic_) halvedMusic_->SetVolume(halvedMusic_->volume() / 2);
  float& timeScale = scene().time().timeScale;
  // Another pause (a guide's) may already hold time at 0; going on must not keep that 0.
  lastTimeScale = timeScale > 0 ? timeScale : 1;
  timeScale = 0;
  pausing_ = true;
}

void PauseGamePanel::Start() {
  if (backMenuButton) backMenuButton->onClick.Subscribe(*this, [this] { BackToMenu(); });
  if (continueGameButton) continueGameButton->onClick.Subscribe(*this, [this] { ContinueGame(); });
  if (quitButton) quitButton->onClick.Subscribe(*this, [this] { ContinueGame(); });
  isOpened = true;
}

void PauseGamePanel::OnDisable() { Resume(); }

void PauseGamePanel::Resume() {
  if (!pausing_) return;
  pausing_ = false;
  if (halvedMusic_) halvedMusic_->SetVolume(halvedMusic_->volume() * 2);
  halvedMusic_ = nullptr;
  // A battle that ended under the panel has already put the game back to the menu's 1x.
  bool battleGoesOn = gameController && gameController->isGameMode;
  scene().time().timeScale = battleGoesOn ? lastTimeScale : 1;
}

void PauseGamePanel::ContinueGame() {
  Resume();
  if (positiveSound) positiveSound->Play();
  gameObject().SetActive(false);
}

void PauseGamePanel::BackToMenu() {
  Resume();
  // Abandon: no defeat panel, no save, the wave counter stays; the return sets 1x.
  if (gameController) gameController->LoadMenu(false, true);
  gameObject().SetActive(false);
}

}  // namespace Kestrow::UI
