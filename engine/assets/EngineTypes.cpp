#include "engine/assets/EngineTypes.h"

namespace engine {

void RegisterEngineTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  // Each module registers its own types; see the Register*Types function of each folder.
}

}  // namespace engine
