#pragma once
// SummonTeamControl: the one scene-wide table of which summoned warrior fights which enemy.
// When there are at least as many enemies as summons (one-by-one mode), a warrior passes over
// enemies another summon already fights, so the warriors spread over the wave. A warrior's
// entry is replaced at its next selection and dropped when it dies, and when its object is
// disabled or destroyed (a new cast replacing it, the clean-up between battles): an enemy is
// never reported as taken by a summon that is gone. The whole table is cleared at the end of
// every wave. A summon that dies from a hit is handed to the registered reviver, if any.
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

namespace Kestrow::Combat {
class Reviver;
}
namespace Kestrow::Core {
class ShowHideGameobjects;
}

namespace Kestrow::Control {

class SummonTeamControl : public engine::Component {
 public:
  // summon object -> enemy object, one entry per summon. Changed only through the calls
  // below, which keep the count of entries per enemy beside it.
  std::vector<std::pair<engine::Handle<engine::GameObject>, engine::Handle<engine::GameObject>>> targetOfSummon;
  engine::Handle<Combat::Reviver> reviver;         // the registered reviver, or none
  engine::Handle<engine::GameObject> currentDead;  // the summon last removed

  void Awake() override;
  void Start() override;

  // Records summon -> enemy, replacing the summon's earlier entry.
  void AddTargetToDictionary(engine::GameObject& summon, engine::GameObject& enemy);
  // `summon` leaves the table; a summon that died is offered to the registered reviver.
  void RemoveFromDictionary(engine::GameObject* summon, bool isSummonDead);
  // Drops the entry of a summon that left the field without dying (disabled or destroyed).
  void ForgetSummon(const engine::GameObject& summon);
  // Some summon on the field fights `target`.
  bool IsTargetSelectedForAnySummon(const engine::GameObject* target) const;
  // (Objects tagged "Enemy") >= (objects tagged "Summon"), dead ones and archers counted.
  bool IsEnoughTargetForOneByOneAttack() const;
  // The enemies in the table that are still in the scene.
  std::vector<engine::GameObject*> GetTargets() const;
  void SetReviver(Combat::Reviver* newReviver);
  void ClearTargets();

  // The scene's one summon team, or none.
  static SummonTeamControl* Find(engine::Scene& scene);

 private:
  void FindGameController();
  void ReviveSummon();
  bool Erase(const engine::GameObject& summon);
  void CountFight(const engine::ObjectAnchor* enemy, int change);

  // How many entries fight each enemy, by the enemy's anchor: every warrior's search asks
  // for every enemy, and a walk over the table there would cost enemies x summons. An
  // entry's handle keeps its anchor alive, and a held anchor is never handed to another
  // object, so the keys stay unique.
  std::unordered_map<const engine::ObjectAnchor*, int> fought_;
  engine::Handle<Core::ShowHideGameobjects> gameController_;
};

}  // namespace Kestrow::Control
