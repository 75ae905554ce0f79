#pragma once
namespace Kestrow::Shop {
// Registers this folder's component and data-asset types (called by RegisterGameTypes).
void RegisterShopTypes();
}
