/*
 * Rewrites a set of text elements in the current language. Awake looks the settings up, and
 * OnEnable, Start and TranslateEveryTranslator all end in TranslateLanguage, which picks one
 * stored version per entry. Nothing is remembered between runs, so each run reads the language
 * afresh.
 */
#include "game/UI/LanguageTranslator.h"

#include <string>

#include "engine/core/Scene.h"
#include "game/Core/LanguageSettings.h"

namespace Kestrow::UI {

void LanguageTranslator::Awake() { languageSettings = scene().FindObjectOfType<Core::LanguageSettings>(true); }

void LanguageTranslator::OnEnable() { TranslateLanguage(); }

void LanguageTranslator::Start() {
  if (translateInStart) TranslateLanguage();
}

// Reports entries by index, so an empty third handle gives "textData/2 names no text element".
void LanguageTranslator::Validate(std::vector<std::string>& problems) const {
  for (size_t i = 0; i < textData.size(); ++i)
    if (!textData[i].textComponent) problems.push_back("textData/" + std::to_string(i) + " names no text element");
}

void LanguageTranslator::TranslateLanguage() {
  // Without settings in the scene (a panel tested on its own) the texts are English.
  Languages language = languageSettings ? languageSettings->GetCurrentLanguage() : Core::CurrentLanguage();
  for (LanguageConverter& entry : textData) {
    if (engine::Text* text = entry.textComponent.get())
      text->text = language == Languages::English ? entry.english : entry.turkish;
  }
}

void TranslateEveryTranslator(engine::Scene& scene) {
  for (LanguageTranslator* translator : scene.FindObjectsOfType<LanguageTranslator>()) translator->TranslateLanguage();
}

}  // namespace Kestrow::UI
