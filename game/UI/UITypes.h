#pragma once
namespace Kestrow::UI {
// Registers this folder's component and data-asset types (called by RegisterGameTypes).
void RegisterUITypes();
}
