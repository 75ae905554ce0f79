#pragma once
// The first routine slot of each owner, by owner pointer: open addressing with linear probing
// in a power-of-two table, so a look-up is a multiply, a shift and a probe or two, and adding
// an owner allocates nothing once the table has grown. Every deactivated or destroyed
// component asks whether it owns a routine, and nearly all own none.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class OwnerIndex {
 public:
  // The value stored for `owner`, or null.
  uint32_t* Find(const void* owner) {
    if (!owner) return hasNull_ ? &nullValue_ : nullptr;
    if (count_ == 0) return nullptr;
    for (size_t i = Home(owner);; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (s.key == owner) return &s.value;
      if (!s.key) return nullptr;
    }
  }
  // Adds `owner` with `value` unless present; returns its value and whether it was added.
  std::pair<uint32_t*, bool> TryEmplace(const void* owner, uint32_t value) {
    if (!owner) {
      if (hasNull_) return {&nullValue_, false};
      hasNull_ = true;
      nullValue_ = value;
      return {&nullValue_, true};
    }
    if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
    for (size_t i = Home(owner);; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (s.key == owner) return {&s.value, false};
      if (!s.key) {
        s = {owner, value};
        ++count_;
        return {&s.value, true};
      }
    }
  }
  void Erase(const void* owner) {
    if (!owner) {
      hasNull_ = false;
      return;
    }
    if (count_ == 0) return;
    size_t i = Home(owner);
    while (slots_[i].key != owner) {
      if (!slots_[i].key) return;
      i = (i + 1) & mask_;
    }
    // Backward shift: later members of the run move up into the hole when their home
    // allows it, so no search ever needs a tombstone.
    for (size_t j = (i + 1) & mask_;; j = (j + 1) & mask_) {
      const Slot s = slots_[j];
      if (!s.key) break;
      const size_t home = Home(s.key);
      // Movable when its home is not in (i, j], cyclically.
      const bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
      if (between) continue;
      slots_[i] = s;
      i = j;
    }
    slots_[i] = {};
    --count_;
  }
  size_t size() const { return count_ + (hasNull_ ? 1 : 0); }

 private:
  struct Slot {
    const void* key = nullptr;
    uint32_t value = 0;
  };
  size_t Home(const void* key) const {
    return size_t((uint64_t(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  void Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    const size_t capacity = old.empty() ? 64 : old.size() * 2;
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    shift_ = 64 - unsigned(__builtin_ctzll(capacity));
    count_ = 0;
    for (const Slot& s : old)
      if (s.key) TryEmplace(s.key, s.value);
  }

  std::vector<Slot> slots_;
  size_t count_ = 0;
  size_t mask_ = 0;
  unsigned shift_ = 64;
  bool hasNull_ = false;
  uint32_t nullValue_ = 0;
};

}  // namespace engine
