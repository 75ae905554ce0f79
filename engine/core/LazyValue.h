#pragma once
// A value initialised by a given function on first read; writing it marks it initialised,
// so the initialiser never runs afterwards. Components call ForceInit() when they start so
// the value is taken at a known moment (maximum health after the stats are set up).
#include <functional>
#include <utility>

namespace engine {

template <typename T>
class LazyValue {
 public:
  explicit LazyValue(std::function<T()> initializer) : initializer_(std::move(initializer)) {}
  // A component that owns a LazyValue binds `this` in its initializer: a copy would call
  // the wrong object, so copying is refused (clones are built from declared fields).
  LazyValue(const LazyValue&) = delete;
  LazyValue& operator=(const LazyValue&) = delete;

  const T& value() {
    ForceInit();
    return value_;
  }
  void set(T v) {
    value_ = std::move(v);
    initialized_ = true;
  }
  LazyValue& operator=(T v) {
    set(std::move(v));
    return *this;
  }
  void ForceInit() {
    if (!initialized_) {
      value_ = initializer_ ? initializer_() : T{};
      initialized_ = true;
    }
  }
  bool initialized() const { return initialized_; }

 private:
  std::function<T()> initializer_;
  T value_{};
  bool initialized_ = false;
};

}  // namespace engine
