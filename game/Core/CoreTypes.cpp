/*
 * Enters the component classes included here in the engine's shared type registry, each under a
 * fixed text name. The name is spelled out apart from the C++ class, so renaming a class leaves
 * its registered name as it was.
 */
#include "game/Core/CoreTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Core/GraphicController.h"
#include "game/Core/LanguageSettings.h"
#include "game/Core/ObjectSpawner.h"
#include "game/Core/ShowHideGameobjects.h"

namespace Kestrow::Core {

void RegisterCoreTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.RegisterComponent<ShowHideGameobjects>("Kestrow.Core.ShowHideGameobjects");
  r.RegisterComponent<ObjectSpawner>("Kestrow.Core.ObjectSpawner");
  r.RegisterComponent<CharacterButtonControl>("Kestrow.Core.CharacterButtonControl");
  r.RegisterComponent<LanguageSettings>("Kestrow.Core.LanguageSettings");
  r.RegisterComponent<GraphicController>("Kestrow.Core.GraphicController");
}

}  // namespace Kestrow::Core
