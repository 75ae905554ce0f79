// The launchers' selection index against plain loops over its places: random places (holes,
// dead, taken, on the bound, beyond it, positions that are not numbers or are infinite, and
// points a few float steps apart, so that distances tie or nearly tie), random ranges, and
// every question, before and after changes to single places.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "game/Control/EnemySlotTree.h"

namespace {

using engine::Vec2;
using Kestrow::Control::EnemySlot;
using Kestrow::Control::EnemySlotTree;
using Kind = EnemySlotTree::Kind;

constexpr float kBound = 12.5f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Maker {
  std::mt19937 rng;
  explicit Maker(uint32_t seed) : rng(seed) {}
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
  // A few float steps away from a coarse grid value, or one of the awkward values.
  float Coordinate() {
    const int kind = Int(0, 40);
    if (kind == 0) return kNaN;
    if (kind == 1) return Chance(0.5) ? kInf : -kInf;
    if (kind == 2) return kBound;
    if (kind == 3) return std::nextafter(kBound, Chance(0.5) ? 0.0f : 100.0f);
    float v = float(Int(-20, 30)) / 2;
    for (int steps = Int(-3, 3); steps != 0; steps += steps > 0 ? -1 : 1) v = std::nextafter(v, steps > 0 ? kInf : -kInf);
    return v;
  }
  EnemySlot Slot() {
    EnemySlot s;
    s.present = Chance(0.85);
    s.dead = Chance(0.2);
    s.taken = Chance(0.35);
    s.position = {Coordinate(), Coordinate()};
    return s;
  }
};

bool Alive(const EnemySlot& s) { return s.present && !s.dead; }
bool InReach(const EnemySlot& s) { return Alive(s) && !(s.position.x > kBound); }
bool Near(const EnemySlot& s) { return Alive(s) && s.position.x < kBound; }

bool IsKind(const EnemySlot& s, Kind kind) {
  switch (kind) {
    case Kind::ReachAny: return InReach(s);
    case Kind::ReachUntaken: return InReach(s) && !s.taken;
    case Kind::ReachTaken: return InReach(s) && s.taken;
    case Kind::NearAny: return Near(s);
    case Kind::NearUntaken: return Near(s) && !s.taken;
  }
  return false;
}

// The walk's rule: strictly nearer replaces, starting from `below`.
EnemySlotTree::Nearest PlainNearest(const std::vector<EnemySlot>& slots, size_t from, size_t to, Vec2 here, float below,
                                    bool untakenOnly) {
  EnemySlotTree::Nearest best{-1, below};
  for (size_t i = from; i < to && i < slots.size(); ++i) {
    if (!Near(slots[i]) || (untakenOnly && slots[i].taken)) continue;
    const float d = Vec2::Distance(here, slots[i].position);
    if (d < best.distance) best = {int(i), d};
  }
  return best;
}

void ExpectSameAnswers(const EnemySlotTree& tree, const std::vector<EnemySlot>& slots, Maker& m, uint32_t seed) {
  int living = 0, upToBound = 0;
  for (const EnemySlot& s : slots) {
    living += Alive(s);
    upToBound += s.present && s.position.x <= kBound;
  }
  ASSERT_EQ(tree.living(), living) << seed;
  ASSERT_EQ(tree.presentUpToBound(), upToBound) << seed;
  for (int rank = -1; rank <= living; ++rank) {
    int expected = -1;
    for (int i = 0, seen = 0; i < int(slots.size()) && rank >= 0; ++i)
      if (Alive(slots[size_t(i)]) && seen++ == rank) {
        expected = i;
        break;
      }
    ASSERT_EQ(tree.SlotOfLivingRank(rank), expected) << seed << " rank " << rank;
  }
  for (int q = 0; q < 40; ++q) {
    const size_t from = size_t(m.Int(0, int(slots.size()) + 1));
    const size_t to = size_t(m.Int(0, int(slots.size()) + 2));
    const Kind kind = Kind(m.Int(0, 4));
    int expected = -1;
    for (size_t i = from; i < to && i < slots.size(); ++i)
      if (IsKind(slots[i], kind)) {
        expected = int(i);
        break;
      }
    ASSERT_EQ(tree.First(from, to, kind), expected) << seed << " first " << from << ".." << to;

    Vec2 here{m.Coordinate(), m.Coordinate()};
    if (m.Chance(0.8)) here = {float(m.Int(-20, 30)) / 2, float(m.Int(-8, 8)) / 2};
    float below = kInf;
    const int pick = m.Int(0, 5);
    if (pick == 0) below = float(m.Int(0, 40)) / 2;
    if (pick == 1 && !slots.empty()) {  // exactly the distance of some place: ties with the bound
      const EnemySlot& s = slots[size_t(m.Int(0, int(slots.size()) - 1))];
      below = Vec2::Distance(here, s.position);
      if (m.Chance(0.5)) below = std::nextafter(below, kInf);
    }
    if (pick == 2) below = m.Chance(0.5) ? 0.0f : kNaN;
    const bool untaken = m.Chance(0.5);
    const auto got = tree.FindNearest(from, to, here, below, untaken);
    const auto want = PlainNearest(slots, from, to, here, below, untaken);
    ASSERT_EQ(got.slot, want.slot) << seed << " nearest in " << from << ".." << to << " from " << here.x << ','
                                   << here.y << " below " << below;
    if (want.slot >= 0) ASSERT_EQ(std::memcmp(&got.distance, &want.distance, sizeof(float)), 0) << seed;
  }
}

TEST(EnemySlotTree, AnswersAsPlainLoopsOverThePlacesDo) {
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    Maker m(seed);
    std::vector<EnemySlot> slots(size_t(m.Int(0, 70)));
    for (EnemySlot& s : slots) s = m.Slot();
    EnemySlotTree tree;
    tree.Build(slots.size(), kBound, [&](size_t i) { return slots[i]; });
    ExpectSameAnswers(tree, slots, m, seed);
    // Single places change; the tree follows them without being built again.
    for (int change = 0; change < 10 && !slots.empty(); ++change) {
      const size_t i = size_t(m.Int(0, int(slots.size()) - 1));
      slots[i] = m.Slot();
      tree.Set(i, slots[i]);
    }
    ExpectSameAnswers(tree, slots, m, seed);
  }
}

// Many points around the one asked from, all within a few float steps of the same distance:
// the bounds of the boxes must never drop the first of the nearest.
TEST(EnemySlotTree, NearestSurvivesDistancesThatDifferInTheLastBit) {
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    Maker m(seed);
    const Vec2 here{float(m.Int(-10, 10)) / 4, float(m.Int(-10, 10)) / 4};
    std::vector<EnemySlot> slots(size_t(m.Int(1, 200)));
    const float radius = m.Chance(0.5) ? 3.0f : 1e-20f;  // the second where the squares lose bits
    for (EnemySlot& s : slots) {
      const float angle = float(m.Int(0, 7)) * 0.785398f;
      Vec2 p{here.x + radius * std::cos(angle), here.y + radius * std::sin(angle)};
      for (int k = m.Int(0, 4); k > 0; --k) p.x = std::nextafter(p.x, m.Chance(0.5) ? kInf : -kInf);
      s = {true, false, m.Chance(0.2), p};
    }
    EnemySlotTree tree;
    tree.Build(slots.size(), kBound, [&](size_t i) { return slots[i]; });
    for (bool untaken : {false, true}) {
      const auto got = tree.FindNearest(0, slots.size(), here, kInf, untaken);
      const auto want = PlainNearest(slots, 0, slots.size(), here, kInf, untaken);
      ASSERT_EQ(got.slot, want.slot) << seed;
    }
  }
}

}  // namespace
