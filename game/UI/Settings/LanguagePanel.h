#pragma once
// LanguagePanel: the language tab of the settings: a chooser over the offered languages (English,
// then Turkish) with next and back. Apply (IOptionsEnforcer) sets the language and re-translates
// every text on screen, the quality word of the graphics tab included.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/UI/Languages.h"
#include "game/UI/Settings/IOptionsEnforcer.h"

namespace Kestrow::Core {
class LanguageSettings;
}

namespace Kestrow::Settings {

struct LanguageStrings {
  UI::Languages languages = UI::Languages::English;
  std::string text;  // the language's name as the chooser shows it

  static void DeclareFields(engine::Fields<LanguageStrings>& f) {
    f.Add("languages", &LanguageStrings::languages);
    f.Add("text", &LanguageStrings::text);
  }
};

class LanguagePanel : public engine::Component, public IOptionsEnforcer {
 public:
  // ---- authored ----
  engine::Handle<engine::Button> nextButton;
  engine::Handle<engine::Button> backButton;
  engine::Handle<engine::Text> languageText;
  std::vector<LanguageStrings> languageStrings;  // English, then Turkish (checked at load)

  // ---- found when created ----
  engine::Handle<Core::LanguageSettings> languageSettings;
  engine::Handle<engine::AudioSource> buttonSound;

  // ---- run time ----
  int index = 0;

  static void DeclareFields(engine::Fields<LanguagePanel>& f);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Validate(std::vector<std::string>& problems) const override;

  void SetNextLanguage();
  void SetBackLanguage();
  void ApplyChanges() override;

 private:
  void ShowEntry();
};

}  // namespace Kestrow::Settings
