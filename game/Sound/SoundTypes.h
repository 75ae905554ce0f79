#pragma once
namespace Kestrow::Sound {
// Registers this folder's component and data-asset types (called by RegisterGameTypes).
void RegisterSoundTypes();
}
