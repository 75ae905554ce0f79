#pragma once
namespace Kestrow::Saving {
// Registers this folder's component and data-asset types (called by RegisterGameTypes).
void RegisterSavingTypes();
}
