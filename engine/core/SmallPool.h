#pragma once
// Small blocks of memory for the things a battle makes and drops by the hundred in every
// second: game objects, components and routine frames. Sizes are rounded up to a multiple of
// 16 bytes; each size has a free list of its own, refilled a chunk at a time, and freed blocks
// go back on their list instead of to the system. Blocks over kLargestPooled bytes come
// from the ordinary allocator.
//
// Main thread only, like everything that makes objects. Under the address sanitizer every
// block is its own allocation, so a use after free is still caught.
#include <cstddef>

namespace engine::detail {

inline constexpr std::size_t kLargestPooled = 1024;

void* PoolAllocate(std::size_t size);
void PoolFree(void* block, std::size_t size) noexcept;

// For the small lists every object keeps (its components, an event's handlers): each object
// made would otherwise take a block from the system for them, and give it back when it goes.
template <typename T>
struct PoolAllocator {
  static_assert(alignof(T) <= 16, "pool blocks are 16-byte aligned");
  using value_type = T;
  PoolAllocator() noexcept = default;
  template <typename U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}  // NOLINT: rebinding, as std::allocator
  T* allocate(std::size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { PoolFree(p, n * sizeof(T)); }
  friend bool operator==(const PoolAllocator&, const PoolAllocator&) noexcept { return true; }
};

}  // namespace engine::detail
