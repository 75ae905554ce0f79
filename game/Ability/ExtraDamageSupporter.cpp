/*
 * Adds a percentage to the scaling assets of other classes while enabled and takes the same amount
 * off when disabled. Awake reads the percentage, OnEnable records the assets it changed and the
 * amount, and OnDisable works from that record instead of searching again. Launchers are
 * recomputed after the assets change, since they would otherwise pick up the old values.
 */
#include "game/Ability/ExtraDamageSupporter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/Combat/ProjectileLauncher.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/InfinitiveStats.h"

namespace Kestrow::Ability {

void ExtraDamageSupporter::Awake() {
  if (auto* stats = GetComponent<Stats::BaseStats>()) percentageModifier = stats->GetStat(statToUse);
}

// Every character class with a character tagged targetTag, placed or not (templates count),
// except the supporter's own; the scaling asset of its first character stands for the class.
std::vector<Stats::InfinitiveStats*> ExtraDamageSupporter::MatchingClasses() const {
  auto* own = GetComponent<Stats::BaseStats>();
  std::vector<Stats::CharacterClass> seen;
  // Listing the own class as already seen is what excludes it.
  if (own) seen.push_back(own->GetCharacterClass());
  std::vector<Stats::InfinitiveStats*> out;
  for (Stats::BaseStats* stats : scene().FindObjectsOfTypeAll<Stats::BaseStats>()) {
    if (stats->gameObject().tag() != targetTag) continue;
    const Stats::CharacterClass characterClass = stats->GetCharacterClass();
    if (std::find(seen.begin(), seen.end(), characterClass) != seen.end()) continue;
    // Marked before the asset is looked up, so a class whose first match has none is skipped
    // altogether.
    seen.push_back(characterClass);
    if (Stats::InfinitiveStats* scaling = stats->GetInfinitiveData()) out.push_back(scaling);
  }
  return out;
}

void ExtraDamageSupporter::RegenerateLaunchers() {
  for (Combat::ProjectileLauncher* launcher : scene().FindObjectsOfType<Combat::ProjectileLauncher>())
    launcher->RegenerateDamage();
}

void ExtraDamageSupporter::OnEnable() {
  // A filled list means the bonus is already in, so it is not added twice.
  if (applied_.empty()) {
    appliedPercentage_ = percentageModifier;
    applied_ = MatchingClasses();
    for (Stats::InfinitiveStats* scaling : applied_) scaling->SetDamageModifier(appliedPercentage_);
  }
  RegenerateLaunchers();
}

void ExtraDamageSupporter::OnDisable() {
  if (isQuitting) return;
  // Uses the recorded amount: 30 added gives -30 here, even if percentageModifier has changed
  // since.
  for (Stats::InfinitiveStats* scaling : applied_)
    if (!scaling->IsResetted()) scaling->SetDamageModifier(-appliedPercentage_);
  applied_.clear();
  RegenerateLaunchers();
}

}  // namespace Kestrow::Ability
