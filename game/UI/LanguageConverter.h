#pragma once
// One fixed text of the interface in both languages, and the text element that shows it.
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Kestrow::UI {

struct LanguageConverter {
  engine::Handle<engine::Text> textComponent;
  std::string turkish;
  std::string english;

  static void DeclareFields(engine::Fields<LanguageConverter>& f) {
    f.Add("textComponent", &LanguageConverter::textComponent);
    f.Add("turkish", &LanguageConverter::turkish);
    f.Add("english", &LanguageConverter::english);
  }
};

}  // namespace Kestrow::UI
