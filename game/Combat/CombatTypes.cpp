/*
 * Enters the combat components in the engine's type registry, each under a fixed text name.
 */
#include "game/Combat/CombatTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Combat/CarControl.h"
#include "game/Combat/CombatTarget.h"
#include "game/Combat/CooldownStore.h"
#include "game/Combat/Projectile.h"
#include "game/Combat/ProjectileLauncher.h"
#include "game/Combat/ProjectileLauncherTeamControl.h"
#include "game/Combat/Reviver.h"
#include "game/Combat/SlowingProjectile.h"

namespace Kestrow::Combat {

// A new component in this folder needs its include above and a line here. The text names are
// written out by hand, so renaming a C++ class does not change the name it is registered under.
void RegisterCombatTypes() {
  [[maybe_unused]] auto& r = engine::TypeRegistry::Get();
  r.RegisterComponent<CombatTarget>("Kestrow.Combat.CombatTarget");
  r.RegisterComponent<CooldownStore>("Kestrow.Combat.CooldownStore");
  r.RegisterComponent<Projectile>("Kestrow.Combat.Projectile");
  r.RegisterComponent<ProjectileLauncher>("Kestrow.Combat.ProjectileLauncher");
  r.RegisterComponent<ProjectileLauncherTeamControl>("Kestrow.Combat.ProjectileLauncherTeamControl");
  r.RegisterComponent<SlowingProjectile>("Kestrow.Combat.SlowingProjectile");
  r.RegisterComponent<Reviver>("Kestrow.Combat.Reviver");
  r.RegisterComponent<CarControl>("Kestrow.Combat.CarControl");
}

}  // namespace Kestrow::Combat
