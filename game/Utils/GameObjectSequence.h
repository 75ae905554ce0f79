#pragma once
// GameObjectSequence: the scene objects an area query finds, evaluated lazily. Nothing is
// queried until the sequence is traversed, and every traversal queries again, so a sequence
// kept by an ability follows the enemies as they move. Objects destroyed during a traversal
// are skipped.
//
// A sequence made with a stamp keeps its last answer and hands it out again while the stamp
// stays the same: the stamp sums up everything the answer depends on (see
// PhysicsWorld::queryStamp), so a traversal that finds it unchanged would only have queried
// the same hits again. Filters that traverse their input twice, or an effect that tests for
// a target before it acts, then cost one query instead of several. The kept list is reused
// for the next answer once no traversal holds it any more, so a battle allocates nothing
// per query.
#include <array>
#include <cstdint>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

namespace Kestrow::Utils {

class GameObjectSequence {
 public:
  using Evaluator = std::function<void(std::vector<engine::Handle<engine::GameObject>>& out)>;
  using StampValue = std::array<uint64_t, 4>;
  using Stamp = std::function<StampValue()>;
  using Items = std::vector<engine::Handle<engine::GameObject>>;

  class iterator {
   public:
    using value_type = engine::GameObject*;
    using difference_type = std::ptrdiff_t;

    iterator() = default;
    engine::GameObject* operator*() const { return (*items_)[index_].get(); }
    iterator& operator++() {
      ++index_;
      SkipGone();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return !items_ || index_ >= items_->size(); }

   private:
    friend class GameObjectSequence;
    explicit iterator(std::shared_ptr<const Items> items)
        : items_(std::move(items)) {
      SkipGone();
    }
    void SkipGone() {
      while (items_ && index_ < items_->size() && !(*items_)[index_]) ++index_;
    }
    std::shared_ptr<const Items> items_;
    size_t index_ = 0;
  };

  GameObjectSequence() = default;
  // Queries again at every traversal.
  explicit GameObjectSequence(Evaluator evaluate);
  // Queries again only when `stamp`, read after the last query, reads differently now.
  GameObjectSequence(Evaluator evaluate, Stamp stamp);

  iterator begin() const;
  std::default_sentinel_t end() const { return {}; }
  // One traversal, kept.
  std::vector<engine::GameObject*> ToVector() const;

 private:
  struct State {
    Evaluator evaluate;
    Stamp stamp;                  // empty: never keep an answer
    std::shared_ptr<Items> kept;  // the last answer (or spare storage for the next one)
    StampValue keptAt{};
    bool valid = false;
  };
  // Shared by the copies of one sequence: they are the same query.
  std::shared_ptr<State> state_;
};

}  // namespace Kestrow::Utils
