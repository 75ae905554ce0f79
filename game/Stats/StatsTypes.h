#pragma once
namespace Kestrow::Stats {
// Registers this folder's component and data-asset types (called by RegisterGameTypes).
void RegisterStatsTypes();
}
