#include "game/Core/LanguageSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/UI/LanguageTranslator.h"

namespace Kestrow::Core {

namespace {
engine::Handle<LanguageSettings>& Source() {
  static engine::Handle<LanguageSettings> source;
  return source;
}
}  // namespace

UI::Languages CurrentLanguage() {
  if (LanguageSettings* settings = Source().get()) return settings->language;
  return UI::Languages::English;
}

void LanguageSettings::Awake() {
  if (scene().runsLifecycle()) Source() = this;
}

engine::Json LanguageSettings::CaptureAsJToken() { return std::string(engine::EnumToString(language)); }

void LanguageSettings::RestoreFromJToken(const engine::Json& state) {
  if (!state.is_string())
    engine::LogWarning("LanguageSettings: saved language ", state.dump(), " is not a name; English is used");
  UI::Languages restored =
      state.is_string() && state.get<std::string>() == "Turkish" ? UI::Languages::Turkish : UI::Languages::English;
  if (restored == language) return;
  language = restored;
  // The battle canvas wakes and translates before the save is read, and Load restores over a
  // running scene: texts already showing must not stay in the old language.
  UI::TranslateEveryTranslator(scene());
}

}  // namespace Kestrow::Core
