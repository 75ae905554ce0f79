#pragma once
namespace Kestrow::Settings {
// Registers this folder's component types (called by RegisterGameTypes).
void RegisterSettingsTypes();
}
