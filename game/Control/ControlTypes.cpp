/*
 * Enters the control components in the engine's type registry, each under a full dotted name. The
 * registry is a shared object obtained through Get, so the function returns nothing and its whole
 * effect is the entries it leaves there.
 */
#include "game/Control/ControlTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Control/ArcherSummonControl.h"
#include "game/Control/DestroyAfterEffect.h"
#include "game/Control/EffectSymbolController.h"
#include "game/Control/EnemyController.h"
#include "game/Control/FallToGround.h"
#include "game/Control/HitSoundEffect.h"
#include "game/Control/LayerController.h"
#include "game/Control/MainPlayerController.h"
#include "game/Control/ObjectHider.h"
#include "game/Control/EmpoweredCharacter.h"
#include "game/Control/FixtureController.h"
#include "game/Control/SummonTeamControl.h"
#include "game/Control/TowerControl.h"
#include "game/Control/WarriorSummonControl.h"

namespace Kestrow::Control {

// A new component of this folder needs its header included above and a line here. The name is a
// plain string that the compiler does not compare with the class, so renaming a class leaves its
// registered name as it was.
void RegisterControlTypes() {
  // Has to stay a reference, since the entries must reach the shared registry and not a local
  // copy.
  [[maybe_unused]] auto& r = engine::TypeRegistry::Get();
  r.RegisterComponent<DestroyAfterEffect>("Kestrow.Control.DestroyAfterEffect");
  r.RegisterComponent<EffectSymbolController>("Kestrow.Control.EffectSymbolController");
  r.RegisterComponent<HitSoundEffect>("Kestrow.Control.HitSoundEffect");
  r.RegisterComponent<MainPlayerController>("Kestrow.Control.MainPlayerController");
  r.RegisterComponent<ObjectHider>("Kestrow.Control.ObjectHider");
  r.RegisterComponent<EnemyController>("Kestrow.Control.EnemyController");
  r.RegisterComponent<FallToGround>("Kestrow.Control.FallToGround");
  r.RegisterComponent<LayerController>("Kestrow.Control.LayerController");
  r.RegisterComponent<EmpoweredCharacter>("Kestrow.Control.EmpoweredCharacter");
  r.RegisterComponent<FixtureController>("Kestrow.Control.FixtureController");
  r.RegisterComponent<SummonTeamControl>("Kestrow.Control.SummonTeamControl");
  r.RegisterComponent<TowerControl>("Kestrow.Control.TowerControl");
  r.RegisterComponent<WarriorSummonControl>("Kestrow.Control.WarriorSummonControl");
  r.RegisterComponent<ArcherSummonControl>("Kestrow.Control.ArcherSummonControl");
}

}  // namespace Kestrow::Control
