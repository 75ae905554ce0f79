/*
 * Registers the settings components with the registry that TypeRegistry::Get returns, each under
 * its namespace and class name written with dots.
 */
#include "game/UI/Settings/SettingsTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/UI/Settings/GraphicsPanel.h"
#include "game/UI/Settings/LanguagePanel.h"
#include "game/UI/Settings/SettingsPanel.h"
#include "game/UI/Settings/SoundPanel.h"
#include "game/UI/Settings/ThemePanel.h"

namespace Kestrow::Settings {

void RegisterSettingsTypes() {
  auto& r = engine::TypeRegistry::Get();
  // The name is a string literal of its own, so renaming the class in C++ leaves the registered
  // name as it was.
  r.RegisterComponent<SettingsPanel>("Kestrow.Settings.SettingsPanel");
  r.RegisterComponent<SoundPanel>("Kestrow.Settings.SoundPanel");
  r.RegisterComponent<GraphicsPanel>("Kestrow.Settings.GraphicsPanel");
  r.RegisterComponent<LanguagePanel>("Kestrow.Settings.LanguagePanel");
  r.RegisterComponent<ThemePanel>("Kestrow.Settings.ThemePanel");
}

}  // namespace Kestrow::Settings
