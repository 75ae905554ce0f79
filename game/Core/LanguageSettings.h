#pragma once
// LanguageSettings: the current language, on the controller's object. Texts built at run time
// look at `language` directly.
#include "engine/core/GameObject.h"
#include "game/UI/Languages.h"

namespace Kestrow::Core {

class LanguageSettings : public engine::Component {
 public:
  UI::Languages language = UI::Languages::English;

  static void DeclareFields(engine::Fields<LanguageSettings>& f) { f.Add("language", &LanguageSettings::language); }

  UI::Languages GetCurrentLanguage() const { return language; }
  void SetActiveLanguage(UI::Languages l) { language = l; }
};

}  // namespace Kestrow::Core
