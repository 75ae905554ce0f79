#pragma once
namespace Kestrow::SceneManagement {
// Registers this folder's component and data-asset types (called by RegisterGameTypes).
void RegisterSceneManagementTypes();
}
