#pragma once
// Internal to engine/physics: the trigger contacts touching at the end of each step, and
// how they differ from the step before (enter, stay, exit). Box2D reports sensors only as
// begin and end; comparing whole sets each step gives "stay" for free, makes the order of
// callbacks independent of Box2D's internal lists, and lets fixtures be rebuilt between
// steps without a spurious exit and re-enter.
//
// A side is named by its slot in the world's collider table plus its registration id, so
// a collider that was disabled or destroyed meanwhile is recognised without touching it.
// Pairs, and so callbacks, go in the order the colliders were enabled (for objects that
// are created enabled, their creation order).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct TriggerSide {
  uint64_t id = 0;  // unique per registration, growing
  int slot = -1;
  bool operator==(const TriggerSide& o) const { return id == o.id; }
  bool operator<(const TriggerSide& o) const { return id < o.id; }
};

struct TriggerPair {
  TriggerSide a, b;  // a < b
  bool operator==(const TriggerPair& o) const { return a == o.a && b == o.b; }
  bool operator<(const TriggerPair& o) const { return a == o.a ? b < o.b : a < o.a; }
};

enum class TriggerEvent : uint8_t { Exit, Enter, Stay };

struct TriggerChange {
  TriggerEvent event;
  TriggerPair pair;
};

class TriggerContacts {
 public:
  // Collecting the contacts of one step: Begin, Add each touching pair (duplicates are
  // fine), then Finish, which turns the difference to the previous step into changes():
  // exits first, then enters, then stays, each in pair order.
  void Begin() {
    current_.clear();
    largestId_ = 0;
  }
  void Add(TriggerSide x, TriggerSide y);
  void Finish();
  const std::vector<TriggerChange>& changes() const { return changes_; }
  size_t touchingCount() const { return previous_.size(); }

 private:
  std::vector<TriggerPair> previous_;  // after Finish: this step's pairs
  std::vector<TriggerPair> current_;
  std::vector<TriggerChange> changes_;
  std::vector<TriggerPair> entered_, stayed_;  // scratch of Finish
  // Sorting the step's pairs is most of Finish. While every id fits in 32 bits (always, in
  // practice) a pair sorts as one 64-bit number, the high half its first id: the same order
  // as the pairs', at a fraction of the cost of comparing and moving whole pairs.
  struct Packed {
    uint64_t key;
    int slotA, slotB;
  };
  std::vector<Packed> packed_;  // scratch of Finish
  uint64_t largestId_ = 0;      // of the step's pairs so far
  void SortCurrent();
};

}  // namespace engine
