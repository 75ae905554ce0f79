#pragma once
namespace Kestrow::Combat {
// Registers this folder's component and data-asset types (called by RegisterGameTypes).
void RegisterCombatTypes();
}
