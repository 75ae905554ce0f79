#pragma once
// The enemies a timed effect has already dealt with in this use, so each is touched once.
// Held by handle: a destroyed enemy drops out and a newcomer built at its address is not
// mistaken for it.
#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace Kestrow::Ability {

class AffectedList {
 public:
  bool Contains(const engine::GameObject& o) const {
    return std::any_of(affected_.begin(), affected_.end(), [&o](const auto& h) { return h.get() == &o; });
  }
  void Add(engine::GameObject& o) { affected_.emplace_back(&o); }

 private:
  std::vector<engine::Handle<engine::GameObject>> affected_;
};

}  // namespace Kestrow::Ability
