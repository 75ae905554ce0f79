#pragma once
// LauncherRegistry: the projectile launchers on active objects. Target selection compares
// their number with the number of enemies in reach, so the count must not cost a search of
// the scene: launchers join when enabled and leave when disabled.
#include <vector>

#include "engine/core/SceneSystem.h"

namespace Kestrow::Combat {

class ProjectileLauncher;

class LauncherRegistry : public engine::SceneSystem {
 public:
  explicit LauncherRegistry(engine::Scene& scene) : SceneSystem(scene) { launchers_.reserve(64); }

  void Add(ProjectileLauncher& launcher);
  void Remove(ProjectileLauncher& launcher);
  int count() const { return int(launchers_.size()); }
  const std::vector<ProjectileLauncher*>& launchers() const { return launchers_; }

 private:
  std::vector<ProjectileLauncher*> launchers_;
};

}  // namespace Kestrow::Combat
