/*
 * Draws a string inside the element's screen box, with an optional shadow and an optional shrink
 * to fit. DrawUi works out the style in pixels and asks FittedSize for the font size. That method
 * measures through the renderer and remembers its last answer, so redrawing unchanged text in an
 * unchanged box measures nothing.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ContentFile.h"

namespace engine {

void Text::DeclareFields(Fields<Text>& f) {
  f.Add("text", &Text::text);
  f.Add("font", &Text::font);
  f.Add("fontSize", &Text::fontSize);
  f.Add("alignment", &Text::alignment);
  f.Add("wrap", &Text::wrap);
  f.Add("color", &Text::color);
  f.Add("shadowColor", &Text::shadowColor);
  f.Add("shadowOffset", &Text::shadowOffset);
  f.Add("raycastTarget", &Text::raycastTarget);
  f.Add("fitInside", &Text::fitInside);
}

float Text::FittedSize(Renderer& renderer, const Rect& box, float requested) {
  if (!fitInside || box.width <= 0 || box.height <= 0) return requested;
  // The remembered size holds only while all these inputs are equal. Anything new that affects the
  // measuring must be added both here and where the values are stored below, or a stale size is
  // returned.
  if (requested == fittedRequested_ && box.width == fittedBoxW_ && box.height == fittedBoxH_ && wrap == fittedWrap_ &&
      text == fittedText_ && font == fittedFont_)
    return fittedSize_;
  TextStyle style;
  style.font = font;
  style.wrap = wrap;
  float size = requested;
  // Glyph widths grow almost in proportion to the size, so the first guess nearly fits; the
  // steps after it (wrapped text reflows, hinting rounds) take a pixel or so more each.
  for (int step = 0; step < 32 && size >= 1; ++step) {
    style.size = size;
    Vec2 need = renderer.MeasureText(text, style, box.width);
    if (need.x <= box.width && need.y <= box.height) break;
    // The tighter direction decides: at size 40, text 130 wide in a box 100 wide gives 40 * 100 /
    // 130 = 30.8, floored to 30.
    float factor = std::min(need.x > 0 ? box.width / need.x : 1.0f, need.y > 0 ? box.height / need.y : 1.0f);
    float next = std::floor(size * factor);
    // Each step must shrink the size, so a guess that is not smaller is replaced by one a pixel
    // less.
    size = next < size ? next : size - 1;
  }
  fittedText_ = text;
  fittedFont_ = font;
  fittedBoxW_ = box.width;
  fittedBoxH_ = box.height;
  fittedRequested_ = requested;
  fittedWrap_ = wrap;
  fittedSize_ = size;
  return size;
}

void Text::Validate(std::vector<std::string>& problems) const {
  if (!(fontSize > 0)) problems.push_back("fontSize must be above 0");
  if (font.empty()) problems.push_back("a text needs a font");
  CheckContentFile(gameObject().scene().assets(), "fonts", "font", font, problems);
}

void Text::DrawUi(const UiDraw& d) {
  if (text.empty()) return;
  Color c = MultiplyColor(color, stateTint_);
  c.a *= d.alpha;
  if (c.a <= 0) return;
  TextStyle style;
  style.font = font;
  style.alignment = alignment;
  style.wrap = wrap;
  // The size is scaled to pixels before fitting because the box is in pixels as well.
  style.size = FittedSize(d.renderer, d.screenRect, fontSize * d.pixelsPerUnit * d.textScale);
  if (style.size < 1) return;
  // The shadow goes first so the text covers it, and it copies the style after fitting so both
  // have the same size.
  if (shadowColor.a > 0) {
    TextStyle shadow = style;
    shadow.color = shadowColor;
    // Multiplying by the text's final alpha fades the shadow along with it: 0.5 under text at 0.5
    // is drawn at 0.25.
    shadow.color.a *= c.a;
    Rect box = d.screenRect;
    box.x += shadowOffset.x * d.pixelsPerUnit;
    box.y -= shadowOffset.y * d.pixelsPerUnit;  // canvas y is up, screen y is down
    d.renderer.DrawText(text, box, shadow);
  }
  style.color = c;
  d.renderer.DrawText(text, d.screenRect, style);
}

}  // namespace engine
