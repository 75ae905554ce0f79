#pragma once
namespace Kestrow::Reward {
// Registers this folder's component and data-asset types (called by RegisterGameTypes).
void RegisterRewardTypes();
}
