#pragma once
// A picture (a sprite under assets/sprites/) or, without a sprite, a plain rectangle in
// `color`. The colour tints the picture; alpha 0 hides it but it still takes touches while
// raycastTarget is set (an invisible button area).
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Image : public Graphic {
 public:
  std::string sprite;
  bool preserveAspect = false;  // fit the picture inside the rectangle instead of stretching it

  static void DeclareFields(Fields<Image>& f);
  void Validate(std::vector<std::string>& problems) const override;
  void DrawUi(const UiDraw& draw) override;

  // Shown instead of `sprite` while set (a button's pressed picture).
  void SetOverrideSprite(std::string_view s) { overrideSprite_ = s; }
  const std::string& overrideSprite() const { return overrideSprite_; }

 private:
  std::string overrideSprite_;
};

}  // namespace engine
