#include "engine/core/ComponentList.h"

#include "engine/core/Component.h"

namespace engine {

void ComponentList::Add(Component* c) {
  int32_t& slot = c->listSlot_[kind_];
  if (slot >= 0) return;
  slot = int32_t(items_.size());
  items_.push_back(c);
}

void ComponentList::Remove(Component* c) {
  int32_t& slot = c->listSlot_[kind_];
  if (slot < 0) return;
  items_[size_t(slot)] = nullptr;
  slot = -1;
  ++holes_;
}

bool ComponentList::Contains(const Component* c) const { return c->listSlot_[kind_] >= 0; }

void ComponentList::Compact() {
  if (iterating_ || holes_ == 0) return;
  // A pass skips holes for the cost of a test each, and closing them moves every component
  // after the first: in a battle a few of the thousands leave in nearly every frame, so the
  // holes wait until they are a quarter of the list.
  if (holes_ * 4 < items_.size()) return;
  size_t w = 0;
  for (size_t r = 0; r < items_.size(); ++r) {
    Component* c = items_[r];
    if (!c) continue;
    // Only what moves down is touched: the components before the first hole keep their slot.
    if (w != r) {
      c->listSlot_[kind_] = int32_t(w);
      items_[w] = c;
    }
    ++w;
  }
  items_.resize(w);
  holes_ = 0;
}

}  // namespace engine
