#pragma once
// Observer: an argument-less multicast event. Handlers run in subscription order; a raise
// works on the handler list as it stood when the raise began, so a handler may remove
// itself or others (they still run this time) or add new ones (they run from the next raise).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using EventSubscription = uint64_t;

class Event {
 public:
  using Handler = std::function<void()>;

  Event() = default;
  // An event belongs to the object holding it: copies start with no handlers.
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  EventSubscription Subscribe(Handler handler);
  // The handler is skipped (and dropped) once `owner` is destroyed, so a component that
  // forgets to unsubscribe never runs on a dead object.
  EventSubscription Subscribe(const Object& owner, Handler handler);
  void Unsubscribe(EventSubscription id);
  void Clear() { handlers_.clear(); }

  void Raise();
  void operator()() { Raise(); }
  size_t HandlerCount() const { return handlers_.size(); }

 private:
  struct Entry {
    EventSubscription id;
    std::shared_ptr<const Handler> fn;
    Handle<Object> owner;
    bool owned;
  };
  std::vector<Entry> handlers_;
  EventSubscription nextId_ = 1;
};

}  // namespace engine
