#pragma once
// A list of components the scene calls each frame. Removal leaves a hole so iteration
// stays valid; additions during iteration wait for the next pass; holes are closed
// between passes once there are enough of them. Each component remembers its slot, so add and remove are O(1).
#include <cstdint>
#include <cstddef>
#include <vector>

namespace engine {

class Component;

class ComponentList {
 public:
  enum Kind { kStart = 0, kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 3 };
  explicit ComponentList(Kind kind) : kind_(kind) {}

  void Add(Component* c);
  void Remove(Component* c);
  bool Contains(const Component* c) const;
  size_t size() const { return items_.size() - holes_; }
  bool empty() const { return size() == 0; }

  // Calls f on every listed component present when the pass began.
  template <typename F>
  void ForEach(F&& f) {
    Compact();
    ++iterating_;
    const size_t n = items_.size();
    for (size_t i = 0; i < n; ++i)
      if (Component* c = items_[i]) f(c);
    --iterating_;
    Compact();
  }

 private:
  void Compact();
  Kind kind_;
  std::vector<Component*> items_;
  size_t holes_ = 0;
  int iterating_ = 0;
};

}  // namespace engine
