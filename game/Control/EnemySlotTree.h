#pragma once
// EnemySlotTree: what launchers ask of the enemy registry when they choose a target, kept as
// a tree over the registry's places (in registry order) so that a selection costs a few
// paths through it instead of a walk over every enemy.
//
// Each node sums up the places below it: how many hold a living enemy; how many of those are
// in reach (x not beyond the bound) and how many are near (x before it), either way counted
// apart for the enemies some launcher already aims at ("taken"); and the bounding boxes of
// the near ones, all and untaken. The questions are all about a range of places [from, to):
// the first place of a kind, the place of the k-th living enemy, and the first place whose
// enemy is nearest to a point, found by branch and bound.
//
// The nearest search must find exactly the enemy a plain walk in registry order would keep
// (strictly nearer replaces, so ties keep the earlier one) with the walk's own float
// distances. A box is passed over only when even its nearest corner, worked out in double and
// made smaller by more than the float distance can err, is not nearer than the best so far:
// no enemy inside it can then have a float distance below that best.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Kestrow::Control {

// One place of the registry as the tree sees it.
struct EnemySlot {
  bool present = false;  // false: the place is empty
  bool dead = false;
  bool taken = false;  // some launcher's entry aims at it
  engine::Vec2 position{};
};

class EnemySlotTree {
 public:
  // Which enemies a question is about. In reach: living, x not beyond the bound (NaN counts
  // as in reach, as the walk's `x > bound` test lets it through). Near: living, x before it.
  enum class Kind { ReachAny, ReachUntaken, ReachTaken, NearAny, NearUntaken };

  struct Nearest {
    int slot = -1;  // -1: none nearer than asked
    float distance = 0;
  };

  // Sets every place at once: read(i) gives place i.
  template <typename Read>
  void Build(size_t slots, float bound, Read&& read) {
    Reset(slots, bound);
    for (size_t i = 0; i < slots; ++i) PutLeaf(i, read(i));
    MergeAll();
  }
  void Set(size_t slot, const EnemySlot& s);

  size_t slots() const { return slots_; }
  float bound() const { return bound_; }
  int living() const { return nodes_[1].live; }
  // Present places (dead enemies too) whose x is at most the bound.
  int presentUpToBound() const { return presentUpToBound_; }

  // The place of the living enemy that has `rank` living ones before it, or -1.
  int SlotOfLivingRank(int rank) const;
  // The first place in [from, to) holding an enemy of `kind`, or -1.
  int First(size_t from, size_t to, Kind kind) const;
  // The first place in [from, to) whose near enemy (untaken ones only, if asked) has the
  // smallest distance from `here` (engine::Vec2::Distance(here, position)), if that distance is
  // below `below`.
  Nearest FindNearest(size_t from, size_t to, engine::Vec2 here, float below, bool untakenOnly) const;

 private:
  struct Box {
    float lowX, lowY, highX, highY;
    bool empty() const { return lowX > highX; }
  };
  struct Node {
    int32_t live;
    int32_t reach[2];  // living and in reach: [0] untaken, [1] taken
    int32_t near[2];   // living and near: [0] all, [1] untaken
    Box box[2];        // of the near ones with a position that is a number: [0] all, [1] untaken
  };
  struct Search;

  void Reset(size_t slots, float bound);
  void PutLeaf(size_t slot, const EnemySlot& s);
  void Merge(size_t node);
  void MergeAll();
  static int Count(const Node& n, Kind kind);
  int FirstBelow(size_t node, size_t low, size_t high, size_t from, size_t to, Kind kind) const;

  size_t slots_ = 0;
  size_t leaves_ = 1;  // a power of two, at least slots_
  float bound_ = 0;
  int presentUpToBound_ = 0;
  std::vector<Node> nodes_;          // heap order: node 1 is the root, leaves from leaves_
  std::vector<uint8_t> upToBound_;   // per place: counted in presentUpToBound_
};

}  // namespace Kestrow::Control
