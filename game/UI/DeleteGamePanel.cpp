/*
 * Runs a two-step confirmation in which button clicks lead to handlers that play a sound and
 * switch panels. Opening shows the first question, the first yes swaps in the second, and the
 * second yes hands over to the SavingWrapper. The other three buttons deactivate the whole object.
 */
#include "game/UI/DeleteGamePanel.h"

#include "engine/core/Scene.h"
#include "game/Saving/SavingWrapper.h"
#include "game/Sound/AudioManager.h"

namespace Kestrow::UI {

void DeleteGamePanel::DeclareFields(engine::Fields<DeleteGamePanel>& f) {
  f.Add("firstYesButton", &DeleteGamePanel::firstYesButton);
  f.Add("firstNoButton", &DeleteGamePanel::firstNoButton);
  f.Add("sureYesButton", &DeleteGamePanel::sureYesButton);
  f.Add("sureNoButton", &DeleteGamePanel::sureNoButton);
  f.Add("quitButton", &DeleteGamePanel::quitButton);
  f.Add("firstPanel", &DeleteGamePanel::firstPanel);
  f.Add("secondPanel", &DeleteGamePanel::secondPanel);
  f.Add("restartPanel", &DeleteGamePanel::restartPanel);
}

void DeleteGamePanel::Awake() {
  if (!savingWrapper) savingWrapper = scene().FindObjectOfType<Saving::SavingWrapper>(true);
  if (auto* audio = scene().FindObjectOfType<Sound::AudioManager>(true)) {
    if (!positiveSound) positiveSound = audio->GetPositiveSound();
    if (!popupSound) popupSound = audio->GetStrongPopupSound();
    if (!quitSound) quitSound = audio->GetNegativeSound();
  }
}

// Resets the pair on activation, so a panel closed at the second question reopens at the first.
// popupSound must be found by then, or the panel opens silently.
void DeleteGamePanel::OnEnable() {
  Play(popupSound);
  Show(firstPanel, true);
  Show(secondPanel, false);
}

void DeleteGamePanel::Start() {
  // One null check and subscription serve all five buttons. The lambda copies `action`, since
  // clicks come after this call has returned and its parameters are gone.
  auto wire = [this](const engine::Handle<engine::Button>& button, void (DeleteGamePanel::*action)()) {
    if (button) button->onClick.Subscribe(*this, [this, action] { (this->*action)(); });
  };
  wire(firstYesButton, &DeleteGamePanel::OpenSecondPanel);
  wire(firstNoButton, &DeleteGamePanel::ClosePanel);
  wire(sureYesButton, &DeleteGamePanel::DeleteGame);
  wire(sureNoButton, &DeleteGamePanel::CloseSecondPanel);
  wire(quitButton, &DeleteGamePanel::CloseAllPanel);
}

void DeleteGamePanel::Play(const engine::Handle<engine::AudioSource>& sound) {
  if (sound) sound->Play();
}

void DeleteGamePanel::Show(const engine::Handle<engine::GameObject>& panel, bool show) {
  if (panel) panel->SetActive(show);
}

void DeleteGamePanel::OpenSecondPanel() {
  Play(positiveSound);
  Show(firstPanel, false);
  Show(secondPanel, true);
}

void DeleteGamePanel::ClosePanel() {
  Play(quitSound);
  gameObject().SetActive(false);
}

void DeleteGamePanel::CloseSecondPanel() {
  Play(quitSound);
  Show(secondPanel, false);
  gameObject().SetActive(false);
  Show(firstPanel, true);  // the next opening asks the first question again
}

void DeleteGamePanel::CloseAllPanel() {
  Play(quitSound);
  gameObject().SetActive(false);
  Show(secondPanel, false);
}

void DeleteGamePanel::DeleteGame() {
  Play(positiveSound);
  // The panels stay as they are here; an unset restartPanel is passed on as null, and without a
  // wrapper only the sound plays.
  if (savingWrapper) savingWrapper->DeleteAndLoadScene(restartPanel.get());
}

}  // namespace Kestrow::UI
