#pragma once
// Ability: the authored definition of one kind of ability (Type Object), shared by every
// character that carries it. It is not code per character: one targeting strategy finds
// where or whom it hits, a chain of filter strategies narrows that, and a list of effect
// strategies acts on the result (Strategy). UseAbility runs one use:
//
//   checks (ability mode, mana, cooldown) -> targeting (now or frames later)
//   -> filters chained and the target test -> cooldown started, mana paid -> effects started
//
// Nothing is charged before targeting completes, so a cancelled aim costs nothing.
#include <functional>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Fields.h"
#include "game/Ability/AbilityData.h"

namespace engine {
class GameObject;
}

namespace Kestrow::Ability {

class TargetingStrategy;
class FilterStrategy;
class EffectStrategy;

class Ability : public engine::DataAsset {
 public:
  TargetingStrategy* targetingStrategy = nullptr;
  std::vector<FilterStrategy*> filteringStrategies;  // applied in this order
  std::vector<EffectStrategy*> effectStrategies;     // started in this order, in one frame
  bool isManuel = true;           // false: fires by itself whenever its cooldown is over
  bool isTargetRequired = false;  // a use that finds no target is dropped without cost
  // The price of a use by a character without stats (fixtures); characters with stats pay
  // their CooldownTime and Mana stats.
  float cooldownTime = 3;
  float manaCost = 0;

  static void DeclareFields(engine::Fields<Ability>& f);
  void Validate(std::vector<std::string>& problems) const override;

  // Starts one use by `user` (a placed character).
  void UseAbility(engine::GameObject& user);
  // The continuation of the targeting stage of the use `data`.
  void TargetAquired(const AbilityDataPtr& data);
  // The callback handed to every effect; a use has nothing left to do when one ends.
  void EffectFinished() {}

  // The user's cooldown bonus in percent (20: a 20 % shorter cooldown); 0 without one.
  static float GetCooldownModifier(const engine::GameObject* user);
};

}  // namespace Kestrow::Ability
