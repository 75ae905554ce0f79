/*
 * Connects the save menu's buttons to the saving wrapper and to two further panels. Awake finds
 * the wrapper and the sounds, Start wires the buttons, and the handlers test what was found before
 * using it. saveTextCoroutine links saving with closing: SaveGame starts the timed text, and
 * QuitPanel cuts it short.
 */
#include "game/UI/SaveLoadPanel.h"

#include "engine/core/Scene.h"
#include "game/Saving/SavingWrapper.h"
#include "game/Sound/AudioManager.h"

namespace Kestrow::UI {

void SaveLoadPanel::DeclareFields(engine::Fields<SaveLoadPanel>& f) {
  f.Add("quitButton", &SaveLoadPanel::quitButton);
  f.Add("saveButton", &SaveLoadPanel::saveButton);
  f.Add("loadButton", &SaveLoadPanel::loadButton);
  f.Add("deleteButton", &SaveLoadPanel::deleteButton);
  f.Add("yesButton", &SaveLoadPanel::yesButton);
  f.Add("noButton", &SaveLoadPanel::noButton);
  f.Add("quitLoadPanelButton", &SaveLoadPanel::quitLoadPanelButton);
  f.Add("loadGamePanel", &SaveLoadPanel::loadGamePanel);
  f.Add("deletePanel", &SaveLoadPanel::deletePanel);
  f.Add("savingText", &SaveLoadPanel::savingText);
}

// Only empty handles are filled, so one set beforehand is kept.
void SaveLoadPanel::Awake() {
  if (!savingWrapper) savingWrapper = scene().FindObjectOfType<Saving::SavingWrapper>(true);
  if (auto* audio = scene().FindObjectOfType<Sound::AudioManager>(true)) {
    if (!buttonSound) buttonSound = audio->GetPositiveSound();
    if (!quitSound) quitSound = audio->GetNegativeSound();
  }
}

void SaveLoadPanel::OnEnable() { Play(buttonSound); }

void SaveLoadPanel::Start() {
  // An empty button handle is skipped. The inner lambda copies the member pointer, because the
  // parameter is gone by the time of a click.
  auto wire = [this](const engine::Handle<engine::Button>& button, void (SaveLoadPanel::*action)()) {
    if (button) button->onClick.Subscribe(*this, [this, action] { (this->*action)(); });
  };
  wire(quitButton, &SaveLoadPanel::QuitPanel);
  wire(saveButton, &SaveLoadPanel::SaveGame);
  wire(noButton, &SaveLoadPanel::CloseLoadPanel);
  wire(quitLoadPanelButton, &SaveLoadPanel::CloseLoadPanel);
  wire(yesButton, &SaveLoadPanel::LoadGame);
  wire(loadButton, &SaveLoadPanel::OpenLoadPanel);
  wire(deleteButton, &SaveLoadPanel::DeleteGame);
}

void SaveLoadPanel::Play(const engine::Handle<engine::AudioSource>& sound) {
  if (sound) sound->Play();
}

bool SaveLoadPanel::IsSavedTextShowing() const { return scene().routines().IsRunning(saveTextCoroutine); }

void SaveLoadPanel::SaveGame() {
  Play(buttonSound);
  bool saved = savingWrapper && savingWrapper->Save();
  // "Saved" is a promise to the player: it is only shown when the file was written.
  if (!saved || IsSavedTextShowing()) return;
  // Reached only when no text is up: a second save 0.6 s after the first is still made, but it
  // starts no second routine, so the text goes at 1 s as planned.
  saveTextCoroutine = StartRoutine(ShowSavedText());
}

engine::Routine SaveLoadPanel::ShowSavedText() {
  if (savingText) savingText->gameObject().SetActive(true);
  co_await engine::WaitSeconds(kSavedTextSeconds);
  if (savingText) savingText->gameObject().SetActive(false);
  saveTextCoroutine = {};
}

void SaveLoadPanel::LoadGame() {
  Play(buttonSound);
  if (savingWrapper) savingWrapper->Load();
  if (loadGamePanel) loadGamePanel->SetActive(false);
}

void SaveLoadPanel::OpenLoadPanel() {
  Play(buttonSound);
  if (loadGamePanel) loadGamePanel->SetActive(true);
}

void SaveLoadPanel::CloseLoadPanel() {
  Play(quitSound);
  if (loadGamePanel) loadGamePanel->SetActive(false);
}

void SaveLoadPanel::QuitPanel() {
  Play(quitSound);
  // The stopped routine can no longer hide the text, so that is done here; otherwise the text
  // would still be switched on at the next opening.
  if (IsSavedTextShowing()) {
    StopRoutine(saveTextCoroutine);
    saveTextCoroutine = {};
    if (savingText) savingText->gameObject().SetActive(false);
  }
  gameObject().SetActive(false);
}

// Deletes nothing itself; it just brings up the panel.
void SaveLoadPanel::DeleteGame() {
  if (deletePanel) deletePanel->SetActive(true);
}

}  // namespace Kestrow::UI
