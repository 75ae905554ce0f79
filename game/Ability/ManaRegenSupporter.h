#pragma once
// ManaRegenSupporter: while its character stands on the field, the player's mana regenerates
// faster: a percentage from its own stats is added to the mana pool's regeneration modifier.
// A level-up adds the difference to the new percentage. It listens to level-ups only while
// enabled, so a supporter taken off adds nothing, and one put back is not counted twice.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Stats/Stat.h"

namespace Kestrow {
class Mana;
}

namespace Kestrow::Ability {

class ManaRegenSupporter : public engine::Component {
 public:
  // ---- authored ----
  Stats::Stat statForSupport = Stats::Stat::AbilityEffectPercentage;

  // ---- run time ----
  float manaModifierPercentage = 0;
  bool isQuitting = false;

  static void DeclareFields(engine::Fields<ManaRegenSupporter>& f) {
    f.Add("statForSupport", &ManaRegenSupporter::statForSupport);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationQuit() override { isQuitting = true; }

  // Level-up of its own character.
  void UpgradeModifier();

 private:
  Mana* PlayerMana();
  float ReadStat();

  engine::Handle<Mana> mana_;
  engine::EventSubscription levelUp_ = 0;
  bool isApplied_ = false;
};

}  // namespace Kestrow::Ability
