#include "engine/core/Event.h"

#include <algorithm>

namespace engine {

// Counts the raise on the stack and, when the outermost one ends (or a handler throws out
// of it), folds the changes its handlers made back into the list.
class Event::Raising {
 public:
  explicit Raising(Event& e) : event_(e), outerFlag_(e.destroyedFlag_) {
    ++e.raising_;
    e.destroyedFlag_ = &destroyed_;
  }
  ~Raising() {
    if (destroyed_) {
      // The event went with its owner inside a handler: nothing of it is touched again.
      if (outerFlag_) *outerFlag_ = true;
      return;
    }
    event_.destroyedFlag_ = outerFlag_;
    if (--event_.raising_ == 0) event_.Settle();
  }
  Raising(const Raising&) = delete;
  Raising& operator=(const Raising&) = delete;
  bool destroyed() const { return destroyed_; }

 private:
  Event& event_;
  bool* outerFlag_;
  bool destroyed_ = false;
};

Event::~Event() {
  if (destroyedFlag_) *destroyedFlag_ = true;
}

EventSubscription Event::Add(Entry entry) {
  entry.id = nextId_++;
  const EventSubscription id = entry.id;
  if (raising_) joined_.push_back(std::make_unique<Entry>(std::move(entry)));
  else handlers_.push_back(std::move(entry));
  return id;
}

EventSubscription Event::Subscribe(Handler handler) { return Add({0, std::move(handler), {}, false}); }

EventSubscription Event::Subscribe(const Object& owner, Handler handler) {
  return Add({0, std::move(handler), Handle<Object>(const_cast<Object*>(&owner)), true});
}

void Event::Unsubscribe(EventSubscription id) {
  if (!raising_) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    return;
  }
  for (Entry& e : handlers_)
    if (e.id == id) e.dropped = true;
  for (auto& e : joined_)
    if (e->id == id) e->dropped = true;
}

void Event::Clear() {
  if (!raising_) {
    handlers_.clear();
    return;
  }
  for (Entry& e : handlers_) e.dropped = true;
  for (auto& e : joined_) e->dropped = true;
}

size_t Event::HandlerCount() const {
  if (!raising_) return handlers_.size();
  size_t n = 0;
  for (const Entry& e : handlers_) n += e.dropped ? 0 : 1;
  for (const auto& e : joined_) n += e->dropped ? 0 : 1;
  return n;
}

void Event::Settle() {
  std::erase_if(handlers_, [](const Entry& e) { return e.dropped; });
  for (auto& e : joined_)
    if (!e->dropped) handlers_.push_back(std::move(*e));
  joined_.clear();
}

void Event::Raise() {
  if (raising_) {
    RaiseNested();
    return;
  }
  std::erase_if(handlers_, [](const Entry& e) { return !e.Runs(); });
  if (handlers_.empty()) return;
  Raising raising(*this);
  const size_t count = handlers_.size();
  for (size_t i = 0; i < count; ++i) {
    const Entry& e = handlers_[i];
    if (!e.Runs()) continue;
    e.fn();
    if (raising.destroyed()) return;
  }
}

// A handler raised the event again: this raise works on the list as it stands now (marked
// removals out, handlers added meanwhile in). No entry moves before the outermost raise
// ends, so the list is a list of places.
void Event::RaiseNested() {
  std::vector<const Entry*> current;
  for (Entry& e : handlers_) {
    if (!e.Runs()) e.dropped = true;
    if (!e.dropped) current.push_back(&e);
  }
  for (auto& e : joined_) {
    if (!e->Runs()) e->dropped = true;
    if (!e->dropped) current.push_back(e.get());
  }
  Raising raising(*this);
  for (const Entry* e : current) {
    if (!e->Runs()) continue;
    e->fn();
    if (raising.destroyed()) return;
  }
}

}  // namespace engine
