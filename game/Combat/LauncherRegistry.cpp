#include "game/Combat/LauncherRegistry.h"

#include <algorithm>

namespace Kestrow::Combat {

void LauncherRegistry::Add(ProjectileLauncher& launcher) {
  if (std::find(launchers_.begin(), launchers_.end(), &launcher) == launchers_.end()) launchers_.push_back(&launcher);
}

void LauncherRegistry::Remove(ProjectileLauncher& launcher) {
  auto it = std::find(launchers_.begin(), launchers_.end(), &launcher);
  if (it != launchers_.end()) launchers_.erase(it);
}

}  // namespace Kestrow::Combat
