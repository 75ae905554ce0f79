#pragma once
// SettingsPanel: the settings window of the menu. Four tabs (sound, graphics, language, credits)
// each show their sub-panel's contents and hide the others'; apply hands every sub-panel whose
// choices wait for it (IOptionsEnforcer) the word to act; quit closes the window.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Kestrow::Settings {

class SettingsPanel : public engine::Component {
 public:
  // ---- authored ----
  engine::Handle<engine::Button> soundButton;
  engine::Handle<engine::Button> graphicButton;
  engine::Handle<engine::Button> languageButton;
  engine::Handle<engine::Button> creditsButton;
  engine::Handle<engine::Button> quitButton;
  engine::Handle<engine::Button> applyButton;
  engine::Handle<engine::GameObject> soundPanel;
  engine::Handle<engine::GameObject> graphicPanel;
  engine::Handle<engine::GameObject> languagePanel;
  engine::Handle<engine::GameObject> creditsPanel;
  engine::Handle<engine::GameObject> focusPanel;  // the tab shown when the window opens again

  // ---- found when created ----
  engine::Handle<engine::AudioSource> openSound;
  engine::Handle<engine::AudioSource> quitSound;
  engine::Handle<engine::AudioSource> popupSound;

  // ---- run time ----
  bool isStarted = false;

  static void DeclareFields(engine::Fields<SettingsPanel>& f);

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  void OpenSoundPanel() { OpenTab(soundPanel.get()); }
  void OpenGraphicPanel() { OpenTab(graphicPanel.get()); }
  void OpenLanguagePanel() { OpenTab(languagePanel.get()); }
  void OpenCreditsPanel() { OpenTab(creditsPanel.get()); }
  void QuitPanel();
  void ChangePreferences();

  // Activates the panel and each of its direct children.
  static void OpenPanel(engine::GameObject* panelToOpen);
  // Deactivates each direct child; the panel itself stays active.
  static void ClosePanel(engine::GameObject* panelToClose);

 private:
  void OpenTab(engine::GameObject* chosen);
};

}  // namespace Kestrow::Settings
