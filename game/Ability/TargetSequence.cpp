/*
 * Implements the lazy chain behind a sequence. A filter on an area query copies the query's source
 * with one more condition; on another source, or when the slot for that condition is taken, it
 * wraps its input in a generated source. A traversal is called from the outermost source down to
 * the bottom one, and elements come back up through the filters to the visitor. The visitor's
 * false travels down the same way and ends the pass. First, Count, ToVector and Snapshot are
 * visitors over one such pass.
 */
#include "game/Ability/TargetSequence.h"

#include "game/Stats/Health.h"

namespace Kestrow::Ability {

// An area query and the conditions its elements must meet, all judged in one loop.
class TargetSequence::QuerySource final : public Source {
 public:
  // One slot for each kind of test; `tag` and `maxX` count only while their flag is set.
  struct Conditions {
    bool tagged = false;
    std::string tag;
    bool alive = false;
    bool leftOf = false;
    float maxX = 0;
  };

  QuerySource(Utils::GameObjectSequence query, Conditions keep) : query_(std::move(query)), keep_(std::move(keep)) {}

  bool ForEach(Visitor visit) const override {
    for (engine::GameObject* o : query_)
      if (Keeps(*o) && !visit(*o)) return false;
    return true;
  }

  const Utils::GameObjectSequence& query() const { return query_; }
  const Conditions& conditions() const { return keep_; }

 private:
  // Read when the traversal reaches the element: a visit may kill the ones after it.
  bool Keeps(const engine::GameObject& o) const {
    if (keep_.tagged && !o.CompareTag(keep_.tag)) return false;
    if (keep_.alive) {
      const auto* health = o.GetComponent<Stats::Health>();
      if (!health || health->IsDead()) return false;
    }
    return !keep_.leftOf || o.transform().position().x < keep_.maxX;
  }

  Utils::GameObjectSequence query_;
  Conditions keep_;
};

TargetSequence TargetSequence::FromQuery(Utils::GameObjectSequence query) {
  return TargetSequence(std::make_shared<const QuerySource>(std::move(query), QuerySource::Conditions{}));
}

TargetSequence TargetSequence::KeepTagged(std::string tag) const {
  const auto* source = dynamic_cast<const QuerySource*>(source_.get());
  // There is one tag slot, so a further tag on a source that has it filled goes to the wrapped
  // form below, where both must match.
  if (source && !source->conditions().tagged) {
    const Utils::AreaQuery* query = source->query().query();
    // A query that takes every tag becomes one for this tag: physics leaves the others out.
    if (query && !query->hasTag)
      return TargetSequence(std::make_shared<const QuerySource>(source->query().WithTag(std::move(tag)), source->conditions()));
    // A query that already has this tag needs no second test; a different tag becomes a condition
    // on top of the query's own.
    if (query && query->tag == tag) return *this;
    QuerySource::Conditions keep = source->conditions();
    keep.tagged = true;
    keep.tag = std::move(tag);
    return TargetSequence(std::make_shared<const QuerySource>(source->query(), std::move(keep)));
  }
  return Make([input = *this, tag = std::move(tag)](Visitor visit) {
    // True for a rejected element means go on; false would end the traversal at the first
    // mismatch.
    return input.ForEach([&](engine::GameObject& o) { return !o.CompareTag(tag) || visit(o); });
  });
}

TargetSequence TargetSequence::KeepAlive() const {
  if (const auto* source = dynamic_cast<const QuerySource*>(source_.get())) {
    // No slot check is needed here: asking twice sets the same flag.
    QuerySource::Conditions keep = source->conditions();
    keep.alive = true;
    return TargetSequence(std::make_shared<const QuerySource>(source->query(), std::move(keep)));
  }
  return Make([input = *this](Visitor visit) {
    return input.ForEach([&visit](engine::GameObject& o) {
      const auto* health = o.GetComponent<Stats::Health>();
      return !health || health->IsDead() || visit(o);
    });
  });
}

TargetSequence TargetSequence::KeepLeftOf(float maxX) const {
  const auto* source = dynamic_cast<const QuerySource*>(source_.get());
  // A second bound must not overwrite the first: 3 and then 5 still keeps only x below 3, because
  // the 5 is tested in a wrapper.
  if (source && !source->conditions().leftOf) {
    QuerySource::Conditions keep = source->conditions();
    keep.leftOf = true;
    keep.maxX = maxX;
    return TargetSequence(std::make_shared<const QuerySource>(source->query(), std::move(keep)));
  }
  return Make([input = *this, maxX](Visitor visit) {
    return input.ForEach([&](engine::GameObject& o) { return !(o.transform().position().x < maxX) || visit(o); });
  });
}

TargetSequence TargetSequence::Of(engine::GameObject& object) {
  // Held by handle and looked up at each traversal: once the object is gone, the sequence is
  // empty.
  return Make([target = engine::Handle<engine::GameObject>(object)](Visitor visit) {
    engine::GameObject* o = target.get();
    return o ? visit(*o) : true;
  });
}

engine::GameObject* TargetSequence::First() const {
  engine::GameObject* first = nullptr;
  ForEach([&first](engine::GameObject& o) {
    first = &o;
    return false;
  });
  return first;
}

size_t TargetSequence::Count() const {
  size_t n = 0;
  ForEach([&n](engine::GameObject&) {
    ++n;
    return true;
  });
  return n;
}

std::vector<engine::GameObject*> TargetSequence::ToVector() const {
  std::vector<engine::GameObject*> out;
  ForEach([&out](engine::GameObject& o) {
    out.push_back(&o);
    return true;
  });
  return out;
}

namespace {
// Lists given back by finished snapshots, their storage kept. Frame thread only.
std::vector<std::vector<engine::GameObject*>>& SpareLists() {
  static std::vector<std::vector<engine::GameObject*>> spare;
  return spare;
}
}  // namespace

TargetSequence::Snapshot::Snapshot(const TargetSequence& sequence) {
  auto& spare = SpareLists();
  if (!spare.empty()) {
    // A spare list is empty but keeps its capacity, so the pushes below can reuse it.
    items_ = std::move(spare.back());
    spare.pop_back();
  }
  sequence.ForEach([this](engine::GameObject& o) {
    items_.push_back(&o);
    return true;
  });
}

TargetSequence::Snapshot::~Snapshot() {
  // Emptied before it goes back, since the next snapshot appends without clearing.
  items_.clear();
  SpareLists().push_back(std::move(items_));
}

}  // namespace Kestrow::Ability
