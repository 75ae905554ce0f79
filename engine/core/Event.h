#pragma once
// Observer: an argument-less multicast event. Handlers run in subscription order; a raise
// works on the handler list as it stood when the raise began, so a handler may remove
// itself or others (they still run this time) or add new ones (they run from the next raise).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SmallPool.h"

namespace engine {

using EventSubscription = uint64_t;

class Event {
 public:
  using Handler = std::function<void()>;

  Event() = default;
  // An event belongs to the object holding it: copies start with no handlers.
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }
  ~Event();

  EventSubscription Subscribe(Handler handler);
  // The handler is skipped (and dropped) once `owner` is destroyed, so a component that
  // forgets to unsubscribe never runs on a dead object.
  EventSubscription Subscribe(const Object& owner, Handler handler);
  void Unsubscribe(EventSubscription id);
  void Clear();

  void Raise();
  void operator()() { Raise(); }
  size_t HandlerCount() const;

 private:
  struct Entry {
    EventSubscription id;
    Handler fn;
    Handle<Object> owner;
    bool owned;
    bool dropped = false;  // unsubscribed while a raise runs: erased when it ends
    bool Runs() const { return !(owned && !owner); }
  };
  class Raising;
  EventSubscription Add(Entry entry);
  void RaiseNested();
  void Settle();

  // While a raise runs no entry moves (the handler being called lives in one): removals only
  // mark the entry, and new handlers wait in joined_, each in a place of its own.
  std::vector<Entry, detail::PoolAllocator<Entry>> handlers_;
  std::vector<std::unique_ptr<Entry>> joined_;
  EventSubscription nextId_ = 1;
  int raising_ = 0;
  bool* destroyedFlag_ = nullptr;  // set by the destructor for the raise on the stack
};

}  // namespace engine
