#pragma once
// A UTF-8 text drawn with a bundled font (DejaVu Sans by default, so Turkish letters such
// as ş ğ ı İ show). The size is in canvas units; lines wrap at the rectangle's width
// unless wrap is off. An optional drop shadow helps texts read over the battlefield.
// Texts do not take touches unless raycastTarget is set.
//
// The drawn size is fontSize x the player's text scale (UiDraw::textScale); a text that would
// then leave its rectangle is shrunk until it fits (fitInside, on by default), so a long
// Turkish word or a large text setting never spills over its frame.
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
  bool fitInside = true;

  // The pixel size the text is drawn at inside `box` when asked for `requested` pixels.
  float FittedSize(Renderer& renderer, const Rect& box, float requested);

  Text() { raycastTarget = false; }

  static void DeclareFields(Fields<Text>& f);
  void Validate(std::vector<std::string>& problems) const override;
  void DrawUi(const UiDraw& draw) override;

 private:
  // The last fit, reused while nothing it depends on changes (measuring every frame costs).
  std::string fittedText_;
  std::string fittedFont_;
  float fittedBoxW_ = -1, fittedBoxH_ = -1, fittedRequested_ = -1, fittedSize_ = 0;
  bool fittedWrap_ = false;
};

}  // namespace engine
