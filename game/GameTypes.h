#pragma once
// Registers every component and data-asset type of the game under its qualified name
// ("Kestrow.Core.ShowHideGameobjects"), the names templates and save files use.
namespace Kestrow {
void RegisterGameTypes();
}
