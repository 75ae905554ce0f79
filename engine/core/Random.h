#pragma once
// The one seedable random source of the whole game. Whole numbers exclude the upper bound
// (0..99 for a percentage roll), floats include both ends. The generator (xoshiro128**)
// is our own so a seed gives the same sequence on every platform and compiler.
#include <cstdint>

namespace engine {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 0x5EED) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  // min inclusive, max exclusive; returns min when max <= min.
  int Range(int minInclusive, int maxExclusive);
  // both ends inclusive.
  float Range(float minInclusive, float maxInclusive);
  // 0..1 inclusive.
  float Value();

 private:
  uint32_t s_[4];
};

// The shared source every system draws from.
RandomSource& Random();

}  // namespace engine
