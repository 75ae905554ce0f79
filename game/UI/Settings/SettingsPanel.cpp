/*
 * Runs the settings window: switches tabs, closes the window and passes on the apply click. Each
 * tab button leads to OpenTab, which empties the other panels through ClosePanel and then fills
 * the chosen one through OpenPanel. Apply finds the sub-panels by interface, so a new one takes
 * part by implementing IOptionsEnforcer, with no change here. Start subscribes the buttons and
 * sets isStarted, on which OnEnable depends.
 */
#include "game/UI/Settings/SettingsPanel.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/Sound/AudioManager.h"
#include "game/UI/Settings/IOptionsEnforcer.h"

namespace Kestrow::Settings {

using engine::GameObject;

void SettingsPanel::DeclareFields(engine::Fields<SettingsPanel>& f) {
  f.Add("soundButton", &SettingsPanel::soundButton);
  f.Add("graphicButton", &SettingsPanel::graphicButton);
  f.Add("languageButton", &SettingsPanel::languageButton);
  f.Add("creditsButton", &SettingsPanel::creditsButton);
  f.Add("quitButton", &SettingsPanel::quitButton);
  f.Add("applyButton", &SettingsPanel::applyButton);
  f.Add("soundPanel", &SettingsPanel::soundPanel);
  f.Add("graphicPanel", &SettingsPanel::graphicPanel);
  f.Add("languagePanel", &SettingsPanel::languagePanel);
  f.Add("creditsPanel", &SettingsPanel::creditsPanel);
  f.Add("focusPanel", &SettingsPanel::focusPanel);
}

void SettingsPanel::Awake() {
  if (auto* audio = scene().FindObjectOfType<Sound::AudioManager>(true)) {
    openSound = audio->positiveSound;
    quitSound = audio->negativeSound;
    popupSound = audio->weakPopupSound;
  }
}

void SettingsPanel::OnEnable() {
  // Start sets isStarted, so an enabling before Start has run neither activates focusPanel nor
  // plays the popup sound.
  if (!isStarted) return;
  if (focusPanel) focusPanel->SetActive(true);
  if (popupSound) popupSound->Play();
}

void SettingsPanel::Start() {
  if (soundButton) soundButton->onClick.Subscribe(*this, [this] { OpenSoundPanel(); });
  if (graphicButton) graphicButton->onClick.Subscribe(*this, [this] { OpenGraphicPanel(); });
  if (languageButton) languageButton->onClick.Subscribe(*this, [this] { OpenLanguagePanel(); });
  if (creditsButton) creditsButton->onClick.Subscribe(*this, [this] { OpenCreditsPanel(); });
  if (quitButton) quitButton->onClick.Subscribe(*this, [this] { QuitPanel(); });
  if (applyButton) applyButton->onClick.Subscribe(*this, [this] { ChangePreferences(); });
  isStarted = true;
}

void SettingsPanel::OpenTab(GameObject* chosen) {
  if (openSound) openSound->Play();
  // With a null chosen, the assigned panels are all closed and OpenPanel then returns without
  // opening one.
  for (GameObject* panel : {soundPanel.get(), graphicPanel.get(), languagePanel.get(), creditsPanel.get()})
    if (panel != chosen) ClosePanel(panel);
  OpenPanel(chosen);
}

void SettingsPanel::OpenPanel(GameObject* panelToOpen) {
  if (!panelToOpen) return;
  panelToOpen->SetActive(true);
  // A copy: activating a child runs its code, which may add or remove children.
  std::vector<GameObject*> children = panelToOpen->transform().children();
  // ClosePanel switches the children off one by one, so activating the panel alone would leave its
  // contents hidden.
  for (GameObject* child : children) child->SetActive(true);
}

void SettingsPanel::ClosePanel(GameObject* panelToClose) {
  if (!panelToClose) return;
  // Copied for the same reason as in OpenPanel: deactivating a child may change the list being
  // walked.
  std::vector<GameObject*> children = panelToClose->transform().children();
  for (GameObject* child : children) child->SetActive(false);
}

void SettingsPanel::QuitPanel() {
  if (quitSound) quitSound->Play();
  gameObject().SetActive(false);
}

void SettingsPanel::ChangePreferences() {
  if (openSound) openSound->Play();
  // Active objects only; a disabled sub-panel component does not count as active either.
  for (IOptionsEnforcer* enforcer : gameObject().GetComponentsInChildren<IOptionsEnforcer>()) {
    // The interface has no enabled state, so the cast crosses to the engine::Component side of the
    // same object. An enforcer that is not a component gives null and is still applied. ClosePanel
    // leaves the panel object active, so hiding a tab does not by itself exclude an enforcer that
    // sits on that object.
    if (auto* component = dynamic_cast<engine::Component*>(enforcer); component && !component->enabled()) continue;
    enforcer->ApplyChanges();
  }
}

}  // namespace Kestrow::Settings
