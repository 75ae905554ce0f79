#include "game/Theme/ThemeTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Theme/ThemeSettings.h"

namespace Kestrow::Theme {

void RegisterThemeTypes() {
  [[maybe_unused]] auto& r = engine::TypeRegistry::Get();
  r.RegisterComponent<ThemeSettings>("Kestrow.Theme.ThemeSettings");
}

}  // namespace Kestrow::Theme
