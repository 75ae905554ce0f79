#pragma once
// SlotList: a registry of pointers with constant-time add and remove. Every member keeps its
// place in the list in an int of its own (-1 while out), so leaving needs no search; the last
// member moves into the hole. The order is therefore not kept: for registries whose users
// sort what they read or treat every member alike. Battles add and remove hundreds of
// health bars and their canvases a second, and a search per removal would make that cost
// grow with the square of the crowd.
#include <cstddef>
#include <vector>

namespace engine {

template <typename T>
class SlotList {
 public:
  // `slotOf(member)` gives the member's own place holder (an int&). A member already in is
  // left as it is.
  template <typename SlotOf>
  void Add(T& member, SlotOf slotOf) {
    int& slot = slotOf(member);
    if (slot >= 0 && size_t(slot) < items_.size() && items_[size_t(slot)] == &member) return;
    slot = int(items_.size());
    items_.push_back(&member);
  }
  template <typename SlotOf>
  void Remove(T& member, SlotOf slotOf) {
    int& slot = slotOf(member);
    if (slot < 0 || size_t(slot) >= items_.size() || items_[size_t(slot)] != &member) return;
    T* last = items_.back();
    items_[size_t(slot)] = last;
    slotOf(*last) = slot;
    items_.pop_back();
    slot = -1;
  }

  const std::vector<T*>& items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

 private:
  std::vector<T*> items_;
};

}  // namespace engine
