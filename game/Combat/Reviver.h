#pragma once
// Reviver: a supporting character that, while it stands on the field, may bring a fallen
// warrior back. It registers itself with the scene's summon team when it is enabled (the last
// one enabled counts); the team hands it every summon that dies from a hit.
#include "engine/core/GameObject.h"
#include "game/Stats/CharacterClass.h"

namespace Kestrow::Control {
class SummonTeamControl;
}

namespace Kestrow::Combat {

class Reviver : public engine::Component {
 public:
  // ---- authored: the line revived warriors appear on ----
  float basePointX = -4;
  float minY = -3;
  float maxY = -1;

  // ---- found / run time ----
  engine::Handle<Control::SummonTeamControl> summonTeamControl;
  bool isQuitting = false;

  static void DeclareFields(engine::Fields<Reviver>& f);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationQuit() override { isQuitting = true; }

  // Rolls the reviver's chance; on success a copy of a warrior of `summonClass` (a stored
  // template or an inactive one) appears on the spawn line. Returns the copy, or null.
  engine::GameObject* ReviveCharacter(Stats::CharacterClass summonClass);
  // The revival chance in percent: the reviver's AbilityEffectPercentage stat.
  float GetChance() const;
};

}  // namespace Kestrow::Combat
