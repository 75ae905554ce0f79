#pragma once
// CurrentAbility: holds the ability of the character it sits on (may be empty) and fires it
// by itself when it is automatic: in battle, as soon as the cooldown is over, and again in
// every frame while the use is refused (no mana, no target yet). The timed routines of the
// character's ability uses run on this component.
#include "engine/core/GameObject.h"
#include "game/Ability/Ability.h"

namespace Kestrow::Combat {
class CooldownStore;
}
namespace Kestrow::Core {
class ShowHideGameobjects;
}
namespace Kestrow::Stats {
class ChooseSummonType;
}

namespace Kestrow::Ability {

class CurrentAbility : public engine::Component {
 public:
  Ability* ability = nullptr;
  // The summon the ability creates, for abilities that summon (the shop shows its stats).
  engine::Handle<engine::GameObject> summonPrefab;

  engine::Handle<Combat::CooldownStore> cooldownStore;
  engine::Handle<Core::ShowHideGameobjects> gameController;

  static void DeclareFields(engine::Fields<CurrentAbility>& f) {
    f.Add("ability", &CurrentAbility::ability);
    f.Add("summonPrefab", &CurrentAbility::summonPrefab);
  }

  void Awake() override;
  void Start() override;
  void Update() override;

  Ability* GetCurrentAbility() const { return ability; }
  engine::GameObject* GetSummon() const { return summonPrefab.get(); }
  // The summon marker of what `character`'s ability summons, or none (no ability, or one that
  // summons nothing). The shop panels describe summoners by it.
  static Stats::ChooseSummonType* SummonTypeOf(const engine::GameObject* character);

 private:
  void FindReferences();
};

}  // namespace Kestrow::Ability
