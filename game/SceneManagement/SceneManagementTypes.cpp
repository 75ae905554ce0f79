#include "game/SceneManagement/SceneManagementTypes.h"

#include "engine/assets/TypeRegistry.h"

namespace Kestrow::SceneManagement {

void RegisterSceneManagementTypes() {
  [[maybe_unused]] auto& r = engine::TypeRegistry::Get();
}

}  // namespace Kestrow::SceneManagement
