/*
 * Picks the sprite in Start alone: any language but Turkish gets imageEng, and without an Image
 * nothing happens.
 */
#include "game/UI/ImageSelecter.h"

#include "game/Core/LanguageSettings.h"

namespace Kestrow::UI {

void ImageSelecter::Start() {
  if (!targetImage) targetImage = GetComponent<engine::Image>();
  if (!targetImage) return;
  targetImage->sprite = Core::CurrentLanguage() == Languages::Turkish ? imageTR : imageEng;
}

}  // namespace Kestrow::UI
