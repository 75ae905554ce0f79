#pragma once
namespace Kestrow::Ability {
// Registers this folder's component and data-asset types (called by RegisterGameTypes).
void RegisterAbilityTypes();
}
