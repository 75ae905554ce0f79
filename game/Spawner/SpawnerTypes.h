#pragma once
namespace Kestrow::Spawner {
// Registers this folder's component and data-asset types (called by RegisterGameTypes).
void RegisterSpawnerTypes();
}
