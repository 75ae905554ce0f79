#pragma once
// BoostedTargets: what one use of a timed boost has raised, so that the boost's end lowers
// exactly those, by the amount that use applied. Held by handle: a target destroyed meanwhile
// drops out, and one that appeared during the boost was never raised and is left alone.
//
// The undo also runs when the list is destroyed. A boost routine lives in its own frame, so
// a routine stopped early (its user removed from its slot mid-boost) still takes its boost
// back instead of leaving the raise in place for good.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace Kestrow::Ability {

template <typename T>
class BoostedTargets {
 public:
  using Undo = std::function<void(T&)>;

  explicit BoostedTargets(Undo undo) : undo_(std::move(undo)) {}
  BoostedTargets(const BoostedTargets&) = delete;
  BoostedTargets& operator=(const BoostedTargets&) = delete;
  ~BoostedTargets() { UndoAll(); }

  void Add(T& target) { boosted_.emplace_back(&target); }
  bool Contains(const T& target) const {
    for (const auto& h : boosted_)
      if (h.get() == &target) return true;
    return false;
  }
  // Lowers every raised target that still exists, once; the list is empty afterwards.
  void UndoAll() {
    std::vector<engine::Handle<T>> boosted = std::exchange(boosted_, {});
    for (const auto& h : boosted)
      if (T* target = h.get()) undo_(*target);
  }

 private:
  Undo undo_;
  std::vector<engine::Handle<T>> boosted_;
};

}  // namespace Kestrow::Ability
