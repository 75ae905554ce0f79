/*
 * Adds this supporter's percentage to the player's mana modifier on enable and takes the same
 * amount out on disable. `manaModifierPercentage` remembers the amount and `isApplied_` whether it
 * was added, so repeated calls do not add it twice.
 */
#include "game/Ability/ManaRegenSupporter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/Ability/SceneLookups.h"
#include "game/Mana.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/CurrentLevelControl.h"

namespace Kestrow::Ability {

void ManaRegenSupporter::Awake() {
  PlayerMana();
  manaModifierPercentage = ReadStat();
}

// Scene objects wake in file order, so the player may not be there yet on creation.
Mana* ManaRegenSupporter::PlayerMana() {
  // Looks the player up again on each call until a pool is found, then keeps it.
  if (!mana_) mana_ = FindMana(FindMainPlayer(scene()));
  return mana_.get();
}

float ManaRegenSupporter::ReadStat() {
  auto* stats = GetComponent<Stats::BaseStats>();
  return stats ? stats->GetStat(statForSupport) : 0;
}

void ManaRegenSupporter::OnEnable() {
  auto* level = GetComponent<Stats::CurrentLevelControl>();
  // Zero means not subscribed.
  if (level && levelUp_ == 0) levelUp_ = level->levelUp.Subscribe(*this, [this] { UpgradeModifier(); });
  Mana* mana = PlayerMana();
  if (mana && !isApplied_) {
    mana->AddModifierForMana(manaModifierPercentage);
    isApplied_ = true;
  }
}

void ManaRegenSupporter::OnDisable() {
  if (auto* level = GetComponent<Stats::CurrentLevelControl>(); level && levelUp_ != 0)
    level->levelUp.Unsubscribe(levelUp_);
  levelUp_ = 0;
  if (isQuitting || !isApplied_) return;
  if (Mana* mana = mana_.get()) mana->AddModifierForMana(-manaModifierPercentage);
  isApplied_ = false;
}

void ManaRegenSupporter::UpgradeModifier() {
  const float fresh = ReadStat();
  Mana* mana = mana_.get();
  // The difference must be taken before the old value is overwritten: going from 10 to 15 adds 5,
  // and a later disable removes the full 15. While not applied, the new value is only stored for
  // the next enable.
  if (mana && isApplied_) mana->AddModifierForMana(fresh - manaModifierPercentage);
  manaModifierPercentage = fresh;
  if (mana) mana->RegenerateManaModifier();
}

}  // namespace Kestrow::Ability
