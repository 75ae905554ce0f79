/*
 * Keeps each transform's listeners in a singly linked list threaded through the listeners
 * themselves, newest first, so joining or leaving allocates nothing.
 */
#include "engine/core/TransformListener.h"

#include "engine/core/Transform.h"

namespace engine {

void TransformListener::Listen(Transform& t) {
  if (transform_ == &t) return;
  Stop();
  transform_ = &t;
  next_ = t.listeners_;
  t.listeners_ = this;
}

void TransformListener::Stop() {
  if (!transform_) return;
  // Walking the links rather than the nodes lets the head be unlinked like any other entry.
  for (TransformListener** link = &transform_->listeners_; *link; link = &(*link)->next_) {
    if (*link == this) {
      *link = next_;
      break;
    }
  }
  transform_ = nullptr;
  next_ = nullptr;
}

}  // namespace engine
