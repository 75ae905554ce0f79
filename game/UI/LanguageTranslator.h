#pragma once
// LanguageTranslator: put on a part of the interface whose fixed texts follow the language.
// It fills each of its text elements with the English or Turkish version every time it is
// enabled, so a panel opened after a language change shows the new language; a change made
// while it is showing reaches it through TranslateEveryTranslator.
#include <vector>

#include "engine/core/GameObject.h"
#include "game/UI/LanguageConverter.h"

namespace Kestrow::Core {
class LanguageSettings;
}

namespace Kestrow::UI {

class LanguageTranslator : public engine::Component {
 public:
  // ---- authored ----
  std::vector<LanguageConverter> textData;
  bool translateInStart = false;  // translate again when first started

  // ---- found when created ----
  engine::Handle<Core::LanguageSettings> languageSettings;

  static void DeclareFields(engine::Fields<LanguageTranslator>& f) {
    f.Add("textData", &LanguageTranslator::textData);
    f.Add("translateInStart", &LanguageTranslator::translateInStart);
  }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Validate(std::vector<std::string>& problems) const override;

  void TranslateLanguage();
};

// TranslateLanguage on every active translator of the scene (inactive ones catch up when
// they are next enabled).
void TranslateEveryTranslator(engine::Scene& scene);

}  // namespace Kestrow::UI
