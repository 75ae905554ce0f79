#pragma once
// LauncherRegistry: the projectile launchers on active objects. Target selection compares
// their number with the number of enemies in reach, so the count must not cost a search of
// the scene: launchers join when enabled and leave when disabled.
//
// The list keeps the order in which launchers joined (abilities that reach every launcher
// walk it in that order). A launcher that leaves is only marked; the marks are swept out in
// one pass, keeping the order, the next time the list is read, so a wave that loses many
// summoned archers at once does not move the list up once for each.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace Kestrow::Combat {

class ProjectileLauncher;

class LauncherRegistry : public engine::SceneSystem {
 public:
  explicit LauncherRegistry(engine::Scene& scene) : SceneSystem(scene) {
    launchers_.reserve(64);
    left_.reserve(64);
  }

  void Add(ProjectileLauncher& launcher);
  void Remove(ProjectileLauncher& launcher);
  int count() const { return int(launchers_.size() - leftCount_); }
  const std::vector<ProjectileLauncher*>& launchers() const {
    Sweep();
    return launchers_;
  }

 private:
  void Sweep() const;

  // A launcher that left keeps its entry (never read through: it may be gone) until the sweep.
  mutable std::vector<ProjectileLauncher*> launchers_;
  mutable std::vector<uint8_t> left_;  // beside launchers_: 1 where the launcher left
  mutable size_t leftCount_ = 0;
  mutable size_t firstLeft_ = 0;  // meaningful while leftCount_ > 0
};

}  // namespace Kestrow::Combat
