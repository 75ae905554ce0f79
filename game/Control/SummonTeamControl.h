#pragma once
// SummonTeamControl, for now only what the tower's revivers and Health need of it: the
// registered reviver and the hand-over of a fallen summon. The table of which summon fights
// which enemy comes with the summons themselves.
#include "engine/core/GameObject.h"

namespace Kestrow::Combat {
class Reviver;
}

namespace Kestrow::Control {

class SummonTeamControl : public engine::Component {
 public:
  engine::Handle<Combat::Reviver> reviver;     // the registered reviver, or none
  engine::Handle<engine::GameObject> currentDead;  // the summon last removed

  void SetReviver(Combat::Reviver* newReviver);
  // `summon` leaves the table; a summon that died is offered to the registered reviver.
  void RemoveFromDictionary(engine::GameObject* summon, bool isSummonDead);

  // The scene's one summon team, or none.
  static SummonTeamControl* Find(engine::Scene& scene);

 private:
  void ReviveSummon();
};

}  // namespace Kestrow::Control
