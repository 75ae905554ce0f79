/*
 * Keeps a list of summon and enemy pairs, and beside it a count of pairs per enemy that answers
 * whether an enemy is taken without walking the list. Adding and erasing a pair adjust both, and
 * the waweCompleted event empties both. A removal flagged as a death also passes the summon's
 * character class to the reviver.
 */
#include "game/Control/SummonTeamControl.h"

#include "engine/core/Scene.h"
#include "game/Combat/Reviver.h"
#include "game/Control/EnemyRegistry.h"
#include "game/Control/SummonRegistry.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Stats/BaseStats.h"

namespace Kestrow::Control {

SummonTeamControl* SummonTeamControl::Find(engine::Scene& scene) { return scene.FindObjectOfType<SummonTeamControl>(); }

void SummonTeamControl::FindGameController() {
  if (gameController_) return;
  if (engine::GameObject* controller = scene().FindWithTag("GameController"))
    gameController_ = controller->GetComponent<Core::ShowHideGameobjects>();
}

void SummonTeamControl::Awake() {
  targetOfSummon.reserve(32);
  fought_.reserve(64);
  FindGameController();
}

void SummonTeamControl::Start() {
  FindGameController();  // one further down the scene file is awake only now
  if (gameController_) gameController_->waweCompleted.Subscribe(*this, [this] { ClearTargets(); });
}

void SummonTeamControl::SetReviver(Combat::Reviver* newReviver) { reviver = newReviver; }

void SummonTeamControl::ClearTargets() {
  // Both go together: a count left behind would keep reporting its enemy as taken.
  targetOfSummon.clear();
  fought_.clear();
}

void SummonTeamControl::CountFight(const engine::ObjectAnchor* enemy, int change) {
  if (!enemy) return;
  auto it = fought_.try_emplace(enemy, 0).first;
  it->second += change;
  // A key exists only while its count is above 0, as IsTargetSelectedForAnySummon tests presence
  // alone. With two summons on one enemy the count goes 2, 1, then the key is erased.
  if (it->second <= 0) fought_.erase(it);
}

bool SummonTeamControl::Erase(const engine::GameObject& summon) {
  for (auto it = targetOfSummon.begin(); it != targetOfSummon.end(); ++it) {
    if (it->first.get() == &summon) {
      // Must come before the erase, which destroys the handle that gives the anchor.
      CountFight(it->second.anchor(), -1);
      targetOfSummon.erase(it);
      return true;
    }
  }
  return false;
}

void SummonTeamControl::AddTargetToDictionary(engine::GameObject& summon, engine::GameObject& enemy) {
  for (const auto& entry : targetOfSummon)
    if (entry.first.get() == &summon) {
      // The removal erases from the vector being walked, so the loop has to break right after it.
      // Passing false keeps a mere change of target from reviving anyone.
      RemoveFromDictionary(&summon, false);
      break;
    }
  targetOfSummon.emplace_back(&summon, &enemy);
  CountFight(enemy.anchor(), +1);
}

void SummonTeamControl::RemoveFromDictionary(engine::GameObject* summon, bool isSummonDead) {
  if (summon) Erase(*summon);
  // Set before ReviveSummon, which reads the summon from here.
  currentDead = summon;
  if (reviver && isSummonDead) ReviveSummon();
}

void SummonTeamControl::ForgetSummon(const engine::GameObject& summon) { Erase(summon); }

bool SummonTeamControl::IsTargetSelectedForAnySummon(const engine::GameObject* target) const {
  return target && fought_.contains(target->anchor());
}

bool SummonTeamControl::IsEnoughTargetForOneByOneAttack() const {
  engine::Scene& s = scene();
  // Equality counts as enough: 5 enemies for 5 summons give true, 4 for 5 false.
  return int(s.System<EnemyRegistry>().size()) >= s.System<SummonRegistry>().count();
}

// An enemy fought by two summons appears twice in the result.
std::vector<engine::GameObject*> SummonTeamControl::GetTargets() const {
  std::vector<engine::GameObject*> targets;
  for (const auto& entry : targetOfSummon)
    if (entry.first && entry.second) targets.push_back(entry.second.get());
  return targets;
}

void SummonTeamControl::ReviveSummon() {
  engine::GameObject* dead = currentDead.get();
  auto* stats = dead ? dead->GetComponent<Stats::BaseStats>() : nullptr;
  if (stats) reviver->ReviveCharacter(stats->characterClass);
}

}  // namespace Kestrow::Control
