#pragma once
namespace Kestrow::Guide {
// Registers this folder's component types (called by RegisterGameTypes).
void RegisterGuideTypes();
}
