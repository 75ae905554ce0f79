/*
 * Makes the fader known to the type registry under its full dotted name.
 */
#include "game/SceneManagement/SceneManagementTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/SceneManagement/Fader.h"

namespace Kestrow::SceneManagement {

void RegisterSceneManagementTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.RegisterComponent<Fader>("Kestrow.SceneManagement.Fader");
}

}  // namespace Kestrow::SceneManagement
