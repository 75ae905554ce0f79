#include "engine/routine/OwnerIndex.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>
#include <vector>

// Random adds and removes against a standard map: removals shift later members of a probe
// run back, so a wrong shift loses members that a search then no longer reaches.
TEST(OwnerIndexTest, AgreesWithAStandardMapThroughGrowthAndRemovals) {
  engine::OwnerIndex index;
  std::unordered_map<const void*, uint32_t> expected;
  // Owners close together in memory, as components from one pool are, plus the null owner.
  std::vector<char> arena(4096);
  std::vector<const void*> owners{nullptr};
  for (size_t i = 0; i < 600; ++i) owners.push_back(&arena[i * 4]);
  std::mt19937 rng(5);
  for (int step = 0; step < 20000; ++step) {
    const void* owner = owners[rng() % owners.size()];
    const uint32_t value = uint32_t(step);
    if (rng() % 3 == 0) {
      index.Erase(owner);
      expected.erase(owner);
    } else {
      auto [slot, added] = index.TryEmplace(owner, value);
      auto [it, inserted] = expected.try_emplace(owner, value);
      ASSERT_EQ(added, inserted);
      ASSERT_EQ(*slot, it->second);
    }
    ASSERT_EQ(index.size(), expected.size());
    if (step % 97 == 0) {
      for (const void* o : owners) {
        uint32_t* found = index.Find(o);
        auto it = expected.find(o);
        ASSERT_EQ(found != nullptr, it != expected.end());
        if (found) ASSERT_EQ(*found, it->second);
      }
    }
  }
}
