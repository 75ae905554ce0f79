#include "game/Ability/AbilityTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Ability/Ability.h"
#include "game/Ability/CurrentAbility.h"

namespace Kestrow::Ability {

void RegisterAbilityTypes() {
  [[maybe_unused]] auto& r = engine::TypeRegistry::Get();
  r.RegisterDataAsset<Ability>("Kestrow.Ability.Ability");
  r.RegisterComponent<CurrentAbility>("Kestrow.Ability.CurrentAbility");
}

}  // namespace Kestrow::Ability
