#include "engine/core/SmallPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

// Blocks of every size, freed and taken again in a shuffled order, each filled to its last
// byte: a block handed out smaller than asked for, or twice, shows up as a changed byte.
TEST(SmallPoolTest, BlocksOfEverySizeNeverOverlapThroughReuse) {
  struct Block {
    unsigned char* at;
    size_t size;
    unsigned char fill;
  };
  std::mt19937 rng(11);
  std::vector<Block> live;
  auto take = [&](size_t size) {
    auto* at = static_cast<unsigned char*>(engine::detail::PoolAllocate(size));
    ASSERT_EQ(reinterpret_cast<uintptr_t>(at) % alignof(std::max_align_t), 0u) << size;
    const auto fill = static_cast<unsigned char>(rng());
    std::memset(at, fill, size);
    live.push_back({at, size, fill});
  };
  for (size_t size = 1; size <= engine::detail::kLargestPooled + 40; ++size) take(size);
  for (int round = 0; round < 4; ++round) {
    std::shuffle(live.begin(), live.end(), rng);
    const size_t keep = live.size() / 2;
    for (size_t i = keep; i < live.size(); ++i) engine::detail::PoolFree(live[i].at, live[i].size);
    std::vector<size_t> sizes;
    for (size_t i = keep; i < live.size(); ++i) sizes.push_back(live[i].size);
    live.resize(keep);
    for (size_t size : sizes) take(size);
    for (const Block& b : live)
      for (size_t i = 0; i < b.size; ++i) ASSERT_EQ(b.at[i], b.fill) << "block of " << b.size << " bytes";
  }
  for (const Block& b : live) engine::detail::PoolFree(b.at, b.size);
}
