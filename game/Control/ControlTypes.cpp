#include "game/Control/ControlTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Control/DestroyAfterEffect.h"
#include "game/Control/EnemyController.h"

namespace Kestrow::Control {

void RegisterControlTypes() {
  [[maybe_unused]] auto& r = engine::TypeRegistry::Get();
  r.RegisterComponent<DestroyAfterEffect>("Kestrow.Control.DestroyAfterEffect");
  r.RegisterComponent<EnemyController>("Kestrow.Control.EnemyController");
}

}  // namespace Kestrow::Control
