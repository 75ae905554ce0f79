#pragma once
namespace Kestrow::Control {
// Registers this folder's component and data-asset types (called by RegisterGameTypes).
void RegisterControlTypes();
}
