#pragma once
namespace Kestrow::Core {
// Registers this folder's component and data-asset types (called by RegisterGameTypes).
void RegisterCoreTypes();
}
