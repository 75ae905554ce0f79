/*
 * Registers the root namespace's six components and one data asset with the type registry in a
 * single pass, each by its C++ class and a literal name.
 */
#include "game/RootTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/BackgroundData.h"
#include "game/ContinuousDamageEffect.h"
#include "game/ContinuousDurabilityEffect.h"
#include "game/FireShowerControl.h"
#include "game/MeteorController.h"
#include "game/Mana.h"
#include "game/PosionAreaEffect.h"

namespace Kestrow {

void RegisterRootTypes() {
  auto& r = engine::TypeRegistry::Get();
  // JsonSaveableEntity looks saved values up by this name, so for a saveable component a changed
  // string would leave older values unread.
  r.RegisterComponent<Mana>("Kestrow.Mana");
  r.RegisterDataAsset<BackgroundData>("Kestrow.BackgroundData");
  r.RegisterComponent<ContinuousDamageEffect>("Kestrow.ContinuousDamageEffect");
  r.RegisterComponent<PosionAreaEffect>("Kestrow.PosionAreaEffect");
  r.RegisterComponent<ContinuousDurabilityEffect>("Kestrow.ContinuousDurabilityEffect");
  r.RegisterComponent<MeteorController>("Kestrow.MeteorController");
  r.RegisterComponent<FireShowerControl>("Kestrow.FireShowerControl");
}

}  // namespace Kestrow
