/*
 * Steps through the language entries with next and back, and applies the one shown when told to.
 * Browsing moves index and redraws the text; the language in use changes in ApplyChanges alone.
 * OnEnable takes index from the current language again, which drops a choice that was browsed but
 * not applied. The entry order that Validate checks is what lets index stand for a language.
 */
#include "game/UI/Settings/LanguagePanel.h"

#include "engine/core/Scene.h"
#include "game/Core/LanguageSettings.h"
#include "game/Sound/AudioManager.h"
#include "game/UI/LanguageTranslator.h"
#include "game/UI/Settings/GraphicsPanel.h"

namespace Kestrow::Settings {

void LanguagePanel::DeclareFields(engine::Fields<LanguagePanel>& f) {
  f.Add("nextButton", &LanguagePanel::nextButton);
  f.Add("backButton", &LanguagePanel::backButton);
  f.Add("languageText", &LanguagePanel::languageText);
  f.Add("languageStrings", &LanguagePanel::languageStrings);
}

void LanguagePanel::Awake() {
  languageSettings = scene().FindObjectOfType<Core::LanguageSettings>(true);
  if (auto* audio = scene().FindObjectOfType<Sound::AudioManager>(true)) buttonSound = audio->positiveSound;
}

void LanguagePanel::OnEnable() {
  const UI::Languages current = languageSettings ? languageSettings->GetCurrentLanguage() : Core::CurrentLanguage();
  // Any language other than English selects entry 1, so a third entry would need a change here as
  // well as in Validate.
  index = current == UI::Languages::English ? 0 : 1;
  ShowEntry();
}

void LanguagePanel::Start() {
  if (nextButton) nextButton->onClick.Subscribe(*this, [this] { SetNextLanguage(); });
  if (backButton) backButton->onClick.Subscribe(*this, [this] { SetBackLanguage(); });
}

void LanguagePanel::Validate(std::vector<std::string>& problems) const {
  // The chooser opens on entry 0 for English and 1 for Turkish.
  if (languageStrings.size() != 2 || languageStrings[0].languages != UI::Languages::English ||
      languageStrings[1].languages != UI::Languages::Turkish)
    problems.push_back("languageStrings must hold two entries: English, then Turkish");
}

void LanguagePanel::ShowEntry() {
  if (languageStrings.empty()) return;
  // A list with one entry turns the index 1 set by OnEnable into 0.
  if (index < 0 || index >= int(languageStrings.size())) index = 0;
  if (languageText) languageText->text = languageStrings[size_t(index)].text;
}

void LanguagePanel::SetNextLanguage() {
  if (buttonSound) buttonSound->Play();
  if (languageStrings.empty()) return;
  // Wraps at the end: with two entries, index 1 gives (1 + 1) % 2 = 0. The empty check above keeps
  // the divisor from being 0.
  index = (index + 1) % int(languageStrings.size());
  ShowEntry();
}

void LanguagePanel::SetBackLanguage() {
  if (buttonSound) buttonSound->Play();
  if (languageStrings.empty()) return;
  index = index <= 0 ? int(languageStrings.size()) - 1 : index - 1;
  ShowEntry();
}

void LanguagePanel::ApplyChanges() {
  if (index < 0 || index >= int(languageStrings.size())) return;
  if (languageSettings) languageSettings->SetActiveLanguage(languageStrings[size_t(index)].languages);
  // This call receives the scene but no language, so the new language has to be set before it.
  UI::TranslateEveryTranslator(scene());
  if (auto* graphics = scene().FindObjectOfType<GraphicsPanel>(true)) graphics->SetQualityText();
}

}  // namespace Kestrow::Settings
