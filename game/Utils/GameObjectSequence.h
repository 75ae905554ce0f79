#pragma once
// GameObjectSequence: the scene objects an area query finds, evaluated lazily. Nothing is
// queried until the sequence is traversed, and every traversal queries again, so a sequence
// kept by an ability follows the enemies as they move. Objects destroyed during a traversal
// are skipped.
//
// A sequence keeps its last answer and hands it out again while the physics query stamp
// stays the same: the stamp sums up everything the answer depends on (see
// PhysicsWorld::queryStamp), so a traversal that finds it unchanged would only have queried
// the same hits again. Filters that traverse their input twice, or an effect that tests for
// a target before it acts, then cost one query instead of several. The kept list is reused
// for the next answer once no traversal holds it any more, so a battle allocates nothing
// per query.
//
// The query is held as plain data (the area, how reach is measured, the tag), not as a
// callable: a traversal calls straight into physics, and a tag filter stacked on a query
// that takes every tag can be folded into the query itself (WithTag), where physics drops
// the other owners before its exact shape tests.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Scene;
}

namespace Kestrow::Utils {

// One area query, as AreaQueries.h builds it.
struct AreaQuery {
  enum class Measure : uint8_t { FromFeet, FromBody };

  engine::Scene* scene = nullptr;
  bool isBox = false;
  engine::Vec2 point;
  float radius = 0;       // circle
  engine::Vec2 size;      // box
  float rotation = 0;     // box, degrees
  Measure measure = Measure::FromFeet;
  bool hasTag = false;    // false: any owner
  std::string tag;
};

class GameObjectSequence {
 public:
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
    explicit iterator(std::shared_ptr<const Items> items) : items_(std::move(items)) { SkipGone(); }
    void SkipGone() {
      while (items_ && index_ < items_->size() && !(*items_)[index_]) ++index_;
    }
    std::shared_ptr<const Items> items_;
    size_t index_ = 0;
  };

  GameObjectSequence() = default;
  explicit GameObjectSequence(AreaQuery query);

  iterator begin() const;
  std::default_sentinel_t end() const { return {}; }
  // One traversal, kept.
  std::vector<engine::GameObject*> ToVector() const;

  // The query, or null for an empty sequence.
  const AreaQuery* query() const { return state_ ? &state_->query : nullptr; }
  // The same area, keeping only owners tagged exactly `tag`: the same objects, in the same
  // order, as keeping those of this sequence's answer that carry the tag. Only for a query
  // that takes every tag (query()->hasTag false).
  GameObjectSequence WithTag(std::string tag) const;

 private:
  struct StampValue {
    uint64_t transforms = 0, colliders = 0, objects = 0, layers = 0;
    bool operator==(const StampValue&) const = default;
  };
  struct State {
    AreaQuery query;
    std::shared_ptr<Items> kept;  // the last answer (or spare storage for the next one)
    StampValue keptAt{};
    bool valid = false;
  };
  static StampValue StampOf(engine::Scene& scene);
  // Shared by the copies of one sequence: they are the same query.
  std::shared_ptr<State> state_;
};

// Runs `query` now, appending the owners it finds to `out` (AreaQueries.cpp).
void RunAreaQuery(const AreaQuery& query, GameObjectSequence::Items& out);

}  // namespace Kestrow::Utils
