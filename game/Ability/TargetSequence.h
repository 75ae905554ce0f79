#pragma once
// TargetSequence: the targets of one ability use, as a lazy sequence of scene objects.
//
// Building one computes nothing. Each traversal (ForEach) pushes the elements to a visitor
// one at a time and runs the whole chain afresh: the area query or scene search at the
// bottom is made again, and every filter stacked on it looks at the elements as they come
// through. Two traversals can therefore yield different objects (enemies moved, died or
// walked in; random filters draw anew), which is what lets a continuous effect re-aim at
// every tick. The visitor returns false to stop early; "is there a target" pulls one
// element and stops, so the query below runs but no filter looks past the first hit.
//
// A sequence is an immutable, shared chain of sources: copying it is a pointer copy, and
// a filter wraps its input instead of copying a list. An absent sequence (default
// constructed) traverses as empty.
//
// The filters that judge each element by itself (its tag, whether it lives, where it
// stands) do not stack a source each on an area query: they join the query's source as
// conditions, tested in its one loop over the answer, each element when the traversal
// reaches it, as the stacked form would. A tag on a query that takes every tag goes into
// the query itself.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/Ability/FunctionRef.h"
#include "game/Utils/GameObjectSequence.h"

namespace Kestrow::Ability {

class TargetSequence {
 public:
  // Called with each element in turn; returns false to end the traversal there.
  using Visitor = FunctionRef<bool(engine::GameObject&)>;

  // Where the elements come from. One call of ForEach is one traversal; it returns false
  // when the visitor ended it early.
  class Source {
   public:
    virtual ~Source() = default;
    virtual bool ForEach(Visitor visit) const = 0;
  };

  TargetSequence() = default;
  explicit TargetSequence(std::shared_ptr<const Source> source) : source_(std::move(source)) {}

  // A sequence made from a function `bool generate(Visitor)` that pushes its elements and
  // stops as soon as the visitor does. The function is kept (by value) for every traversal.
  template <typename F>
  static TargetSequence Make(F generate) {
    return TargetSequence(std::make_shared<const Generated<F>>(std::move(generate)));
  }
  // The objects of an area query, queried again at each traversal.
  static TargetSequence FromQuery(Utils::GameObjectSequence query);
  // One object, for as long as it exists.
  static TargetSequence Of(engine::GameObject& object);

  // The elements tagged exactly `tag`.
  TargetSequence KeepTagged(std::string tag) const;
  // The elements whose Health says they are alive (no Health: dropped).
  TargetSequence KeepAlive() const;
  // The elements strictly left of `maxX`.
  TargetSequence KeepLeftOf(float maxX) const;

  // False for an absent sequence (no stage has set one); an empty one is still present.
  explicit operator bool() const { return source_ != nullptr; }

  // One traversal. False when the visitor ended it early.
  bool ForEach(Visitor visit) const { return source_ ? source_->ForEach(visit) : true; }
  // The first element of a fresh traversal, or null.
  engine::GameObject* First() const;
  bool Any() const { return First() != nullptr; }
  size_t Count() const;
  // One traversal, kept. The pointers are valid until the frame ends.
  std::vector<engine::GameObject*> ToVector() const;

  // One traversal, kept in a list borrowed from a pool for as long as the snapshot lives:
  // the filters that snapshot their input at every tick allocate nothing once the pool has
  // grown. A nested traversal borrows a list of its own. The pointers are valid until the
  // frame ends.
  class Snapshot {
   public:
    explicit Snapshot(const TargetSequence& sequence);
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    std::vector<engine::GameObject*>& items() { return items_; }

   private:
    std::vector<engine::GameObject*> items_;
  };

 private:
  template <typename F>
  class Generated final : public Source {
   public:
    explicit Generated(F f) : generate_(std::move(f)) {}
    bool ForEach(Visitor visit) const override { return generate_(visit); }

   private:
    F generate_;
  };

  class QuerySource;

  std::shared_ptr<const Source> source_;
};

}  // namespace Kestrow::Ability
