#pragma once
// A UTF-8 text drawn with a bundled font (DejaVu Sans by default, so Turkish letters such
// as ş ğ ı İ show). The size is in canvas units; lines wrap at the rectangle's width
// unless wrap is off. An optional drop shadow helps texts read over the battlefield.
// Texts do not take touches unless raycastTarget is set.
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Text : public Graphic {
 public:
  static constexpr const char* kDefaultFont = "DejaVuSans.ttf";

  std::string text;
  std::string font = kDefaultFont;  // file under assets/fonts/
  float fontSize = 36;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  Color shadowColor = Color::Clear();
  Vec2 shadowOffset{2, -2};  // canvas units

  Text() { raycastTarget = false; }

  static void DeclareFields(Fields<Text>& f);
  void Validate(std::vector<std::string>& problems) const override;
  void DrawUi(const UiDraw& draw) override;
};

}  // namespace engine
