#include "engine/core/SmallPool.h"

#include <new>

namespace engine::detail {

#if defined(__SANITIZE_ADDRESS__)
void* PoolAllocate(std::size_t size) { return ::operator new(size); }
void PoolFree(void* block, std::size_t /*size*/) noexcept { ::operator delete(block); }
#else
namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = kLargestPooled / kGrain;
constexpr std::size_t kChunkBytes = 32 * 1024;

struct FreeBlock {
  FreeBlock* next;
};
// Chunks are kept for the life of the program: at most as much as the most blocks of each
// size alive at once.
FreeBlock* g_free[kClasses] = {};

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

[[gnu::noinline]] void Refill(std::size_t cls) {
  const std::size_t blockBytes = (cls + 1) * kGrain;
  const std::size_t count = kChunkBytes / blockBytes;
  auto* chunk = static_cast<char*>(::operator new(count * blockBytes));
  // Threaded so that the first block handed out is the lowest: blocks come in address order.
  FreeBlock* head = g_free[cls];
  for (std::size_t i = count; i-- > 0;) {
    auto* b = reinterpret_cast<FreeBlock*>(chunk + i * blockBytes);
    b->next = head;
    head = b;
  }
  g_free[cls] = head;
}

}  // namespace

void* PoolAllocate(std::size_t size) {
  if (size > kLargestPooled) return ::operator new(size);
  const std::size_t cls = ClassOf(size);
  if (!g_free[cls]) Refill(cls);
  FreeBlock* b = g_free[cls];
  g_free[cls] = b->next;
  return b;
}

void PoolFree(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size > kLargestPooled) {
    ::operator delete(block);
    return;
  }
  const std::size_t cls = ClassOf(size);
  auto* b = static_cast<FreeBlock*>(block);
  b->next = g_free[cls];
  g_free[cls] = b;
}
#endif

}  // namespace engine::detail
