#pragma once
// Function<R(Args...)>: a copyable callable, like std::function, for the places that hold one
// per declared field or per event subscriber.
//
// Why not std::function: with run-time type information on, every std::function target
// carries two type descriptions (its wrapper class and the lambda inside), each with its
// mangled name, and a table of about ten functions. The content system declares a few hundred
// fields with three lambdas each; in the browser build that was half a megabyte of names that
// nothing ever reads. This one keeps, per target type, one call function and, only for
// targets that are not plain bytes, a copy and a destroy function. Nothing here uses typeid.
//
// Small trivially copyable targets (a lambda that captures a member pointer or a few
// pointers) live inside the object; anything else lives on the heap and is copied with it.
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature>
class Function;

template <typename R, typename... Args>
class Function<R(Args...)> {
 public:
  Function() = default;
  Function(std::nullptr_t) {}  // NOLINT: as std::function
  template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Function> &&
                                                    std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
  Function(F&& f) {  // NOLINT: as std::function, a lambda converts
    Emplace(std::forward<F>(f));
  }
  Function(const Function& other) { CopyFrom(other); }
  Function(Function&& other) noexcept { MoveFrom(other); }
  Function& operator=(const Function& other) {
    if (this != &other) {
      Function copy(other);
      Reset();
      MoveFrom(copy);
    }
    return *this;
  }
  Function& operator=(Function&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  Function& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  ~Function() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  // As std::function: calling an empty one is a programming error (here: a null call).
  R operator()(Args... args) const { return ops_->call(storage_, std::forward<Args>(args)...); }

 private:
  static constexpr size_t kInlineSize = 2 * sizeof(void*);
  // storage_ holds the target itself (inline) or a pointer to it (heap).
  struct Ops {
    R (*call)(const void* storage, Args&&... args);
    void (*copy)(const void* from, void* to);  // null: the bytes of storage_ are the copy
    void (*destroy)(void* storage);            // null: nothing to release
  };

  template <typename F>
  static constexpr bool kInline = sizeof(F) <= kInlineSize && alignof(F) <= alignof(void*) &&
                                  std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>;

  template <typename F>
  static F& Target(const void* storage) {
    if constexpr (kInline<F>) return *static_cast<F*>(const_cast<void*>(storage));
    else return **static_cast<F* const*>(storage);
  }
  template <typename F>
  static R Call(const void* storage, Args&&... args) {
    if constexpr (std::is_void_v<R>) Target<F>(storage)(std::forward<Args>(args)...);
    else return Target<F>(storage)(std::forward<Args>(args)...);
  }
  template <typename F>
  static void CopyHeap(const void* from, void* to) {
    *static_cast<F**>(to) = new F(Target<F>(from));
  }
  template <typename F>
  static void DestroyHeap(void* storage) {
    delete *static_cast<F**>(storage);
  }
  template <typename F>
  static constexpr Ops kOps = kInline<F> ? Ops{&Call<F>, nullptr, nullptr} : Ops{&Call<F>, &CopyHeap<F>, &DestroyHeap<F>};

  template <typename F>
  void Emplace(F&& f) {
    using T = std::decay_t<F>;
    if constexpr (kInline<T>) ::new (static_cast<void*>(storage_)) T(std::forward<F>(f));
    else *reinterpret_cast<T**>(storage_) = new T(std::forward<F>(f));
    ops_ = &kOps<T>;
  }
  void CopyFrom(const Function& other) {
    if (!other.ops_) return;
    if (other.ops_->copy) other.ops_->copy(other.storage_, storage_);
    else std::memcpy(storage_, other.storage_, kInlineSize);
    ops_ = other.ops_;
  }
  // Both kinds move as bytes: an inline target is trivially copyable, a heap one is a pointer.
  void MoveFrom(Function& other) noexcept {
    std::memcpy(storage_, other.storage_, kInlineSize);
    ops_ = other.ops_;
    other.ops_ = nullptr;
  }
  void Reset() noexcept {
    if (ops_ && ops_->destroy) ops_->destroy(storage_);
    ops_ = nullptr;
  }

  alignas(void*) unsigned char storage_[kInlineSize] = {};
  const Ops* ops_ = nullptr;
};

}  // namespace engine
