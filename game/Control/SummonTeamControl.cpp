#include "game/Control/SummonTeamControl.h"

#include "engine/core/Scene.h"
#include "game/Combat/Reviver.h"
#include "game/Stats/BaseStats.h"

namespace Kestrow::Control {

SummonTeamControl* SummonTeamControl::Find(engine::Scene& scene) { return scene.FindObjectOfType<SummonTeamControl>(); }

void SummonTeamControl::SetReviver(Combat::Reviver* newReviver) { reviver = newReviver; }

void SummonTeamControl::RemoveFromDictionary(engine::GameObject* summon, bool isSummonDead) {
  currentDead = summon;
  if (reviver && isSummonDead) ReviveSummon();
}

void SummonTeamControl::ReviveSummon() {
  engine::GameObject* dead = currentDead.get();
  auto* stats = dead ? dead->GetComponent<Stats::BaseStats>() : nullptr;
  if (stats) reviver->ReviveCharacter(stats->characterClass);
}

}  // namespace Kestrow::Control
