#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace engine {

namespace detail {

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer every anchor is its own allocation, so a handle used after its
// anchor went is still caught.
ObjectAnchor* NewAnchor(Object* target) { return new ObjectAnchor{target, 1}; }
void FreeAnchor(ObjectAnchor* a) { delete a; }
#else
namespace {
// A free list threaded through the anchors themselves (through `target`), refilled a block at a
// time. Blocks are kept for the life of the program: at most as many anchors as the most
// objects and handles alive at once. Main thread only, like everything that makes objects.
constexpr size_t kAnchorsPerBlock = 1024;
std::vector<std::unique_ptr<ObjectAnchor[]>>& Blocks() {
  static std::vector<std::unique_ptr<ObjectAnchor[]>> blocks;
  return blocks;
}
ObjectAnchor* g_freeAnchors = nullptr;

ObjectAnchor* Next(ObjectAnchor* a) { return reinterpret_cast<ObjectAnchor*>(a->target); }
}  // namespace

ObjectAnchor* NewAnchor(Object* target) {
  if (!g_freeAnchors) {
    auto& block = Blocks().emplace_back(std::make_unique<ObjectAnchor[]>(kAnchorsPerBlock));
    for (size_t i = 0; i < kAnchorsPerBlock; ++i) {
      block[i].target = reinterpret_cast<Object*>(g_freeAnchors);
      g_freeAnchors = &block[i];
    }
  }
  ObjectAnchor* a = g_freeAnchors;
  g_freeAnchors = Next(a);
  *a = ObjectAnchor{target, 1};
  return a;
}

void FreeAnchor(ObjectAnchor* a) {
  a->target = reinterpret_cast<Object*>(g_freeAnchors);
  g_freeAnchors = a;
}
#endif

}  // namespace detail

Object::Object() : anchor_(detail::NewAnchor(this)) {}

Object::~Object() {
  anchor_->target = nullptr;
  detail::ReleaseAnchor(anchor_);
}

}  // namespace engine
