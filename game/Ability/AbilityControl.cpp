/*
 * Passes this component's object to UseAbility as the user; without an ability assigned, nothing
 * happens.
 */
#include "game/Ability/AbilityControl.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"

namespace Kestrow::Ability {

void AbilityControl::Update() {
  if (scene().System<engine::Input>().GetKeyDown(engine::Key::K)) Use();
}

void AbilityControl::Use() {
  if (ability) ability->UseAbility(gameObject());
}

}  // namespace Kestrow::Ability
