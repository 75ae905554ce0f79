/*
 * Start ties the buttons to ShowExplanation and ClosePanel, and from then on clicks drive the
 * panel. The four tab buttons share one handler, which differs only in the text it passes on.
 * Awake looks up the sounds both actions play, and an action whose sound is missing still does the
 * rest of its work.
 */
#include "game/UI/StatInformatinPanel.h"

#include "engine/core/Scene.h"
#include "game/Sound/AudioManager.h"

namespace Kestrow::UI {

void StatInformatinPanel::DeclareFields(engine::Fields<StatInformatinPanel>& f) {
  f.Add("cri_C_Button", &StatInformatinPanel::cri_C_Button);
  f.Add("cri_P_Button", &StatInformatinPanel::cri_P_Button);
  f.Add("durabilityButton", &StatInformatinPanel::durabilityButton);
  f.Add("cooldownButton", &StatInformatinPanel::cooldownButton);
  f.Add("quitButton", &StatInformatinPanel::quitButton);
  f.Add("Cri_C_Text", &StatInformatinPanel::Cri_C_Text);
  f.Add("cri_P_Text", &StatInformatinPanel::cri_P_Text);
  f.Add("durabilityText", &StatInformatinPanel::durabilityText);
  f.Add("cooldownText", &StatInformatinPanel::cooldownText);
}

void StatInformatinPanel::Awake() {
  if (auto* audio = scene().FindObjectOfType<Sound::AudioManager>(true)) {
    // A sound that is already set is kept.
    if (!openSound) openSound = audio->GetPositiveSound();
    if (!quitSound) quitSound = audio->GetNegativeSound();
  }
}

void StatInformatinPanel::Start() {
  // Keeps a repeated Start from subscribing the buttons a second time.
  if (started_) return;
  started_ = true;
  // The handler holds the address of the member handle, not its present target, so a text assigned
  // after Start is still found at the click.
  auto tab = [this](const engine::Handle<engine::Button>& button, engine::Handle<engine::Text>* text) {
    if (button) button->onClick.Subscribe(*this, [this, text] { ShowExplanation(*text); });
  };
  tab(cri_C_Button, &Cri_C_Text);
  tab(cri_P_Button, &cri_P_Text);
  tab(durabilityButton, &durabilityText);
  tab(cooldownButton, &cooldownText);
  if (quitButton) quitButton->onClick.Subscribe(*this, [this] { ClosePanel(); });
}

void StatInformatinPanel::ShowExplanation(const engine::Handle<engine::Text>& text) {
  if (openSound) openSound->Play();
  // Targets are compared, so for cri_P_Text the four calls get false, true, false, false. Empty
  // handles are skipped.
  for (const auto* each : {&Cri_C_Text, &cri_P_Text, &durabilityText, &cooldownText})
    if (*each) (*each)->gameObject().SetActive(each->get() == text.get());
}

void StatInformatinPanel::ClosePanel() {
  if (quitSound) quitSound->Play();
  gameObject().SetActive(false);
}

}  // namespace Kestrow::UI
