#pragma once
// Which pairs of layers (engine/core/Layers.h) meet in physics: contacts, triggers and
// touching tests all honour it. Symmetric; every pair meets until told otherwise.
#include <cstdint>

#include "engine/core/Layers.h"

namespace engine {

class LayerMatrix {
 public:
  LayerMatrix() { Reset(); }

  void Reset();
  void SetIgnore(int a, int b, bool ignore);
  bool Ignores(int a, int b) const { return !Interact(a, b); }
  bool Interact(int a, int b) const {
    if (!Valid(a) || !Valid(b)) return true;
    return (rows_[a] >> b) & 1u;
  }
  // Bit mask of the layers that meet `layer`.
  uint32_t MaskFor(int layer) const { return Valid(layer) ? rows_[layer] : 0xFFFFFFFFu; }

 private:
  static bool Valid(int layer) { return layer >= 0 && layer < kMaxLayers; }
  uint32_t rows_[kMaxLayers];
};

}  // namespace engine
