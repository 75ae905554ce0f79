#include "engine/core/Object.h"

namespace engine {

namespace detail {
void RetainAnchor(ObjectAnchor* a) {
  if (a) ++a->refs;
}
void ReleaseAnchor(ObjectAnchor* a) {
  if (a && --a->refs == 0) delete a;
}
}  // namespace detail

Object::Object() : anchor_(new ObjectAnchor{this, 1}) {}

Object::~Object() {
  anchor_->target = nullptr;
  detail::ReleaseAnchor(anchor_);
}

}  // namespace engine
