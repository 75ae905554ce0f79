/*
 * Registers the two theme components with the engine's type registry, each under a fixed string
 * name that includes its namespace.
 */
#include "game/Theme/ThemeTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Theme/CloudControl.h"
#include "game/Theme/ThemeSettings.h"

namespace Kestrow::Theme {

void RegisterThemeTypes() {
  [[maybe_unused]] auto& r = engine::TypeRegistry::Get();
  r.RegisterComponent<ThemeSettings>("Kestrow.Theme.ThemeSettings");
  r.RegisterComponent<CloudControl>("Kestrow.Theme.CloudControl");
}

}  // namespace Kestrow::Theme
