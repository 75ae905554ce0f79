/*
 * Enters the UI components in the shared TypeRegistry, each under a name spelled like its class. A
 * new UI component needs its own line here to be found in the registry by name.
 */
#include "engine/ui/UiTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiTypes() {
  TypeRegistry& r = TypeRegistry::Get();
  r.RegisterComponent<Canvas>("Canvas");
  r.RegisterComponent<RectTransform>("RectTransform");
  r.RegisterComponent<CanvasGroup>("CanvasGroup");
  r.RegisterComponent<Image>("Image");
  r.RegisterComponent<Text>("Text");
  r.RegisterComponent<Button>("Button");
  r.RegisterComponent<Slider>("Slider");
}

}  // namespace engine
