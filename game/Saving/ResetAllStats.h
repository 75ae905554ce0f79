#pragma once
// ResetAllStats: a new game for the shared data assets. Deleting a save reloads the scene, which
// rebuilds every scene object from its authored state, but the data assets live for the whole run
// and keep what the game did to them, so they are put back here first.
namespace engine {
class Scene;
}

namespace Kestrow::Saving {

void ResetAllStats(engine::Scene& scene);

}  // namespace Kestrow::Saving
