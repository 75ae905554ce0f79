#include "engine/core/Event.h"

#include <algorithm>

namespace engine {

EventSubscription Event::Subscribe(Handler handler) {
  EventSubscription id = nextId_++;
  handlers_.push_back({id, std::make_shared<const Handler>(std::move(handler)), {}, false});
  return id;
}

EventSubscription Event::Subscribe(const Object& owner, Handler handler) {
  EventSubscription id = nextId_++;
  handlers_.push_back({id, std::make_shared<const Handler>(std::move(handler)),
                       Handle<Object>(const_cast<Object*>(&owner)), true});
  return id;
}

void Event::Unsubscribe(EventSubscription id) {
  std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
}

void Event::Raise() {
  std::erase_if(handlers_, [](const Entry& e) { return e.owned && !e.owner; });
  if (handlers_.empty()) return;
  // The snapshot keeps each handler alive even if it unsubscribes itself mid-call.
  std::vector<Entry> snapshot = handlers_;
  for (const Entry& e : snapshot) {
    if (e.owned && !e.owner) continue;
    (*e.fn)();
  }
}

}  // namespace engine
