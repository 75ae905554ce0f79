#pragma once
// KeptComponent: owner.GetComponent<T>(), remembered for code that asks for the same
// component of the same object at every frame. The answer stays what GetComponent would say:
//   - a found component stays the first T for as long as it exists, since components are
//     only ever appended; once it goes, its handle empties and the lookup runs again;
//   - "none" stays true while the component list is the one that was searched: the same
//     length and the same last component (held by handle, so no newcomer can share its
//     identity). An appended component changes the last one; a removal changes the length
//     or empties that handle.
#include <cstddef>

#include "engine/core/GameObject.h"

namespace engine {

template <typename T>
class KeptComponent {
 public:
  T* Get(const GameObject& owner) {
    if (T* kept = found_.get()) return kept;
    const auto& components = owner.components();
    if (searched_ && components.size() == searchedCount_ &&
        (components.empty() || components.back().get() == searchedLast_.get()))
      return nullptr;
    T* found = owner.GetComponent<T>();
    found_ = found;
    searched_ = found == nullptr;
    searchedCount_ = components.size();
    searchedLast_ = components.empty() ? nullptr : components.back().get();
    return found;
  }

 private:
  Handle<T> found_;
  bool searched_ = false;  // the last lookup found none
  size_t searchedCount_ = 0;
  Handle<Component> searchedLast_;
};

}  // namespace engine
