#pragma once
namespace Kestrow::Item {
// Registers this folder's data-asset types (called by RegisterGameTypes).
void RegisterItemTypes();
}
