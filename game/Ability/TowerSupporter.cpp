/*
 * Ties a raise of the tagged tower's durability to this component's enabled state. Awake picks the
 * stat first, because OnEnable reads it. appliedDurability_ links the two halves: OnEnable fills
 * it, and ResetDurability spends and clears it.
 */
#include "game/Ability/TowerSupporter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/Health.h"

namespace Kestrow::Ability {

void TowerSupporter::Awake() {
  SelectStat();
  Tower();
}

void TowerSupporter::SelectStat() { currentStat = SelectedStat(effectStat); }

// Scene objects wake in file order, so the tower may not be there yet on creation.
Stats::Health* TowerSupporter::Tower() {
  if (!tower_)
    if (engine::GameObject* o = scene().FindWithTag("Tower")) tower_ = o->GetComponent<Stats::Health>();
  return tower_.get();
}

void TowerSupporter::OnEnable() {
  auto* stats = GetComponent<Stats::BaseStats>();
  effectPercentage = stats ? stats->GetStat(currentStat) : 0;
  Stats::Health* tower = Tower();
  // A nonzero amount means the raise is still in place, so a second enable must not stack another.
  if (!tower || appliedDurability_ != 0) return;
  const float before = tower->durability;
  tower->ChangeDurability(effectPercentage, true);
  // With durability 90, an effect of 20 and the cap at 100, the difference kept is 10, so only 10
  // is taken back.
  appliedDurability_ = tower->durability - before;
}

void TowerSupporter::OnDisable() {
  if (!isQuitting) ResetDurability();
}

void TowerSupporter::ResetDurability() {
  if (Stats::Health* tower = tower_.get(); tower && appliedDurability_ != 0)
    tower->ChangeDurability(appliedDurability_, false);
  appliedDurability_ = 0;
}

}  // namespace Kestrow::Ability
