#include "game/Combat/CombatTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Combat/CombatTarget.h"
#include "game/Combat/CooldownStore.h"
#include "game/Combat/Projectile.h"

namespace Kestrow::Combat {

void RegisterCombatTypes() {
  [[maybe_unused]] auto& r = engine::TypeRegistry::Get();
  r.RegisterComponent<CombatTarget>("Kestrow.Combat.CombatTarget");
  r.RegisterComponent<CooldownStore>("Kestrow.Combat.CooldownStore");
  r.RegisterComponent<Projectile>("Kestrow.Combat.Projectile");
}

}  // namespace Kestrow::Combat
