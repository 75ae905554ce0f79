#pragma once
namespace Kestrow {
// Registers the types of the game's root namespace (called by RegisterGameTypes).
void RegisterRootTypes();
}
