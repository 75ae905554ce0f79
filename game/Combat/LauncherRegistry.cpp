/*
 * Keeps launchers in joining order with removal by mark. Each launcher stores its own index, so
 * Add and Remove find its entry without a search; both compare the entry's pointer first, which
 * makes repeated calls harmless. Sweep closes the gaps and renumbers whatever it moves.
 */
#include "game/Combat/LauncherRegistry.h"

#include "game/Combat/ProjectileLauncher.h"

namespace Kestrow::Combat {

void LauncherRegistry::Add(ProjectileLauncher& launcher) {
  const int index = launcher.registryIndex_;
  if (index >= 0 && size_t(index) < launchers_.size() && launchers_[size_t(index)] == &launcher && !left_[size_t(index)])
    return;
  Sweep();  // a launcher that comes back joins at the end, as a new one does
  launcher.registryIndex_ = int(launchers_.size());
  launchers_.push_back(&launcher);
  left_.push_back(0);
}

void LauncherRegistry::Remove(ProjectileLauncher& launcher) {
  const int index = launcher.registryIndex_;
  if (index < 0 || size_t(index) >= launchers_.size() || launchers_[size_t(index)] != &launcher || left_[size_t(index)])
    return;
  left_[size_t(index)] = 1;
  launcher.registryIndex_ = -1;
  // Tracks the lowest marked index, so a sweep can skip the untouched entries before it.
  if (leftCount_ == 0 || size_t(index) < firstLeft_) firstLeft_ = size_t(index);
  ++leftCount_;
}

void LauncherRegistry::Sweep() const {
  if (leftCount_ == 0) return;
  // With A, B, C, D and B marked, the pass starts at 1, moves C to 1 and D to 2, then cuts the
  // list to three.
  size_t kept = firstLeft_;
  for (size_t i = firstLeft_; i < launchers_.size(); ++i) {
    if (left_[i]) continue;
    launchers_[kept] = launchers_[i];
    left_[kept] = 0;
    launchers_[kept]->registryIndex_ = int(kept);
    ++kept;
  }
  launchers_.resize(kept);
  left_.resize(kept);
  leftCount_ = 0;
}

}  // namespace Kestrow::Combat
