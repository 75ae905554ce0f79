#pragma once
namespace Kestrow::Theme {
// Registers this folder's component and data-asset types (called by RegisterGameTypes).
void RegisterThemeTypes();
}
