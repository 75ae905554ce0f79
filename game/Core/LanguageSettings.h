#pragma once
// LanguageSettings: the current language, on the controller's object, kept in the save file.
// Texts built at run time look at `language` directly; fixed texts carry a LanguageTranslator.
// The player chooses it in the settings window (Settings::LanguagePanel).
#include "engine/core/GameObject.h"
#include "game/Saving/IJsonSaveable.h"
#include "game/UI/Languages.h"

namespace Kestrow::Core {

class LanguageSettings : public engine::Component, public Saving::IJsonSaveable {
 public:
  UI::Languages language = UI::Languages::English;

  static void DeclareFields(engine::Fields<LanguageSettings>& f) { f.Add("language", &LanguageSettings::language); }

  void Awake() override;

  UI::Languages GetCurrentLanguage() const { return language; }
  void SetActiveLanguage(UI::Languages l) { language = l; }

  // "Turkish" or "English".
  engine::Json CaptureAsJToken() override;
  // Exactly "Turkish" restores Turkish, any other value English. Texts already on screen are
  // re-translated when the language changes.
  void RestoreFromJToken(const engine::Json& state) override;
};

// The language of the last LanguageSettings woken in a live scene; English without one (data
// assets and tools that have no scene of their own read it).
UI::Languages CurrentLanguage();

}  // namespace Kestrow::Core
