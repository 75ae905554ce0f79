#pragma once
// SummonRegistry: the summoned units on the field (warriors and archers, dead ones included
// until they leave the scene). Warriors compare their number with the number of enemies at
// every search, so the count must not cost a scene search: every warrior and archer joins
// when it is enabled and leaves when it is disabled or destroyed.
//
// Only objects tagged "Summon" join, so the count is the same as a search by that tag.
// Joining and leaving cost O(1): each summon's place is kept beside the list, and one that
// leaves gives its place to the last (nothing reads the list in an order).
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace engine {
class GameObject;
}

namespace Kestrow::Control {

class SummonRegistry : public engine::SceneSystem {
 public:
  explicit SummonRegistry(engine::Scene& scene) : SceneSystem(scene) {
    summons_.reserve(32);
    placeOf_.reserve(32);
  }

  void Add(engine::GameObject& summon);
  void Remove(engine::GameObject& summon);
  int count() const { return int(summons_.size()); }
  const std::vector<engine::GameObject*>& summons() const { return summons_; }

 private:
  std::vector<engine::GameObject*> summons_;
  std::unordered_map<const engine::GameObject*, size_t> placeOf_;
};

}  // namespace Kestrow::Control
