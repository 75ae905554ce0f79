/*
 * Fills the element's screen rectangle with a tinted sprite or, when there is none, with a plain
 * colour. The drawn colour is the image's own, multiplied by the tint its control sets and by the
 * alpha passed in with the draw. An override sprite takes precedence over the authored one.
 */
#include "engine/ui/Image.h"


#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ContentFile.h"

namespace engine {

void Image::DeclareFields(Fields<Image>& f) {
  f.Add("sprite", &Image::sprite);
  f.Add("color", &Image::color);
  f.Add("raycastTarget", &Image::raycastTarget);
  f.Add("preserveAspect", &Image::preserveAspect);
}

void Image::Validate(std::vector<std::string>& problems) const {
  CheckContentFile(gameObject().scene().assets(), "sprites", "sprite", sprite, problems);
}

void Image::DrawUi(const UiDraw& d) {
  Color c = MultiplyColor(color, stateTint_);
  c.a *= d.alpha;
  if (c.a <= 0) return;
  const std::string& shown = overrideSprite_.empty() ? sprite : overrideSprite_;
  if (shown.empty()) {
    d.renderer.FillRect(d.screenRect, c);
    return;
  }
  Rect dest = d.screenRect;
  if (preserveAspect) {
    Vec2 own = d.renderer.SpriteSize(shown);
    // A sprite or rectangle without area skips the fitting, which would otherwise divide by zero.
    if (own.x > 0 && own.y > 0 && dest.width > 0 && dest.height > 0) {
      // The smaller ratio makes both sides fit: a 100x50 picture in a 200x200 rectangle gets scale
      // 2, becomes 200x100 and moves 50 in y to sit centred.
      float scale = std::min(dest.width / own.x, dest.height / own.y);
      Vec2 size = own * scale;
      dest = {dest.x + (dest.width - size.x) * 0.5f, dest.y + (dest.height - size.y) * 0.5f, size.x, size.y};
    }
  }
  SpriteDraw draw;
  draw.sprite = shown;
  draw.dest = dest;
  draw.origin = {dest.width * 0.5f, dest.height * 0.5f};
  draw.tint = c;
  d.renderer.DrawSprite(draw);
}

}  // namespace engine
