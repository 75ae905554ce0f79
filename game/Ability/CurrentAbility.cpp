/*
 * Fires an automatic ability from Update once its cooldown has run out. The references it needs
 * are looked up in Awake and again in Start, and only those still empty are searched for.
 */
#include "game/Ability/CurrentAbility.h"

#include "game/Stats/ChooseSummonType.h"

#include "engine/core/Scene.h"
#include "game/Ability/SceneLookups.h"
#include "game/Combat/CooldownStore.h"
#include "game/Core/ShowHideGameobjects.h"

namespace Kestrow::Ability {

void CurrentAbility::FindReferences() {
  if (!cooldownStore) cooldownStore = GetComponent<Combat::CooldownStore>();
  if (!gameController) gameController = FindGameController(scene());
}

void CurrentAbility::Awake() { FindReferences(); }

// Scene objects wake in file order: a controller that comes later is there by now.
void CurrentAbility::Start() { FindReferences(); }

void CurrentAbility::Update() {
  if (!ability || ability->isManuel || !gameController || !gameController->isGameMode) return;
  // Without a cooldown store the remaining time counts as 0, so the use is tried in each frame of
  // game mode.
  float remaining = cooldownStore ? cooldownStore->GetTimeRemaining(ability) : 0;
  if (remaining <= 0) ability->UseAbility(gameObject());
}

Stats::ChooseSummonType* CurrentAbility::SummonTypeOf(const engine::GameObject* character) {
  // Each step tolerates a missing link, so a null character simply gives null.
  auto* current = character ? character->GetComponent<CurrentAbility>() : nullptr;
  engine::GameObject* summon = current ? current->GetSummon() : nullptr;
  return summon ? summon->GetComponent<Stats::ChooseSummonType>() : nullptr;
}

}  // namespace Kestrow::Ability
