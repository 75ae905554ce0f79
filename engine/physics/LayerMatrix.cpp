/*
 * Edits one bit row per layer; a set bit lets the pair meet.
 */
#include "engine/physics/LayerMatrix.h"

namespace engine {

void LayerMatrix::Reset() {
  for (uint32_t& row : rows_) row = 0xFFFFFFFFu;
}

// Writes both rows because Interact reads only the row of `a`.
void LayerMatrix::SetIgnore(int a, int b, bool ignore) {
  if (!Valid(a) || !Valid(b)) return;
  if (ignore) {
    rows_[a] &= ~(1u << b);
    rows_[b] &= ~(1u << a);
  } else {
    rows_[a] |= 1u << b;
    rows_[b] |= 1u << a;
  }
}

}  // namespace engine
