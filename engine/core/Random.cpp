/*
 * Turns a 64-bit seed into four words of state and steps them with shifts, rotations and xors, so
 * a seed fixes the whole sequence. Each ranged or fractional draw uses one NextU32, which means an
 * added or dropped roll shifts all later results from the same source.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
// k must be 1..31, because shifting a 32-bit value by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void RandomSource::Seed(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = SplitMix64(x), b = SplitMix64(x);
  s_[0] = uint32_t(a);
  s_[1] = uint32_t(a >> 32);
  s_[2] = uint32_t(b);
  s_[3] = uint32_t(b >> 32);
  // An all-zero state would produce zeros for ever, since the step only combines existing bits.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t RandomSource::NextU32() {
  uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, as the span from INT_MIN to INT_MAX overflows int. For span 100, a draw of
  // 0x80000000 gives 50.
  uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
  // Multiply-shift: unbiased enough for game rolls and free of modulo's low-bit patterns.
  uint64_t r = (uint64_t(NextU32()) * span) >> 32;
  return int(int64_t(minInclusive) + int64_t(r));
}

float RandomSource::Value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can come up.
  return float(NextU32() >> 8) / float((1u << 24) - 1);
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

RandomSource& Random() {
  static RandomSource source;
  return source;
}

}  // namespace engine
