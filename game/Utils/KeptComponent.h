#pragma once
// KeptComponent: owner.GetComponent<T>(), remembered in a handle for code that asks for the
// same component of the same object at every frame. The answer stays right: components are
// only ever appended, so the first T stops being the first only by going away, and then the
// handle empties and the lookup runs again (as it does while there is none).
#include "engine/core/GameObject.h"

namespace Kestrow::Utils {

template <typename T>
T* KeptComponent(engine::Handle<T>& kept, const engine::GameObject& owner) {
  if (T* found = kept.get()) return found;
  T* found = owner.GetComponent<T>();
  kept = found;
  return found;
}

}  // namespace Kestrow::Utils
