#pragma once
// GameObjectSequence: the scene objects an area query finds, evaluated lazily. Nothing is
// queried until the sequence is traversed, and every traversal queries again, so a sequence
// kept by an ability follows the enemies as they move. Objects destroyed during a traversal
// are skipped.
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
    explicit iterator(std::shared_ptr<const std::vector<engine::Handle<engine::GameObject>>> items)
        : items_(std::move(items)) {
      SkipGone();
    }
    void SkipGone() {
      while (items_ && index_ < items_->size() && !(*items_)[index_]) ++index_;
    }
    std::shared_ptr<const std::vector<engine::Handle<engine::GameObject>>> items_;
    size_t index_ = 0;
  };

  GameObjectSequence() = default;
  explicit GameObjectSequence(Evaluator evaluate) : evaluate_(std::move(evaluate)) {}

  iterator begin() const;
  std::default_sentinel_t end() const { return {}; }
  // One traversal, kept.
  std::vector<engine::GameObject*> ToVector() const;

 private:
  Evaluator evaluate_;
};

}  // namespace Kestrow::Utils
