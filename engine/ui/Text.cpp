#include "engine/ui/Text.h"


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
  style.size = fontSize * d.pixelsPerUnit;
  style.alignment = alignment;
  style.wrap = wrap;
  if (style.size < 1) return;
  if (shadowColor.a > 0) {
    TextStyle shadow = style;
    shadow.color = shadowColor;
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
