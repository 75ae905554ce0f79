#pragma once
// Base of everything a scene can destroy (game objects and components), and Handle<T>,
// the only kind of reference that may outlive the call that obtained it: it reads as
// empty once its target is gone ("if the boss still exists").
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/SmallPool.h"

namespace engine {

class Object;

// Shared between an object and every handle to it. The object clears `target` when it
// dies; the anchor itself lives until the last handle lets go. Single-threaded, so the
// count is a plain integer.
struct ObjectAnchor {
  Object* target = nullptr;
  uint32_t refs = 0;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectAnchor* anchor() const { return anchor_; }

  // Objects and components come from the small-block pool: a battle makes and drops them
  // by the hundred in every second. Deleting through the virtual destructor passes the size
  // of the real type.
  static void* operator new(std::size_t size) { return detail::PoolAllocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept { detail::PoolFree(block, size); }

 private:
  ObjectAnchor* anchor_;
};

namespace detail {
// Anchors come from a pool of their own: every object and component made has one, and shots,
// hits and popups are made and dropped by the hundred in a crowded frame.
ObjectAnchor* NewAnchor(Object* target);
void FreeAnchor(ObjectAnchor* a);
inline void RetainAnchor(ObjectAnchor* a) {
  if (a) ++a->refs;
}
inline void ReleaseAnchor(ObjectAnchor* a) {
  if (a && --a->refs == 0) FreeAnchor(a);
}
}  // namespace detail

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : anchor_(target ? static_cast<const Object*>(target)->anchor() : nullptr) {
    detail::RetainAnchor(anchor_);
  }
  Handle(T& target) : Handle(&target) {}
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(other.get()) {}

  Handle(const Handle& o) : anchor_(o.anchor_) { detail::RetainAnchor(anchor_); }
  Handle(Handle&& o) noexcept : anchor_(o.anchor_) { o.anchor_ = nullptr; }
  Handle& operator=(const Handle& o) {
    if (anchor_ != o.anchor_) {
      detail::RetainAnchor(o.anchor_);
      detail::ReleaseAnchor(anchor_);
      anchor_ = o.anchor_;
    }
    return *this;
  }
  Handle& operator=(Handle&& o) noexcept {
    if (this != &o) {
      detail::ReleaseAnchor(anchor_);
      anchor_ = o.anchor_;
      o.anchor_ = nullptr;
    }
    return *this;
  }
  ~Handle() { detail::ReleaseAnchor(anchor_); }

  T* get() const {
    if (!anchor_ || !anchor_->target) return nullptr;
    return static_cast<T*>(anchor_->target);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Handle(); }

  // Two handles are equal when they refer to the same object (or both are empty).
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

  // The raw anchor, for code that remaps references while cloning.
  ObjectAnchor* anchor() const { return anchor_; }

 private:
  ObjectAnchor* anchor_ = nullptr;
};

}  // namespace engine
