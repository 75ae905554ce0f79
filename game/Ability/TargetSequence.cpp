#include "game/Ability/TargetSequence.h"

namespace Kestrow::Ability {

TargetSequence TargetSequence::FromQuery(Utils::GameObjectSequence query) {
  return Make([query = std::move(query)](Visitor visit) {
    for (engine::GameObject* o : query)
      if (!visit(*o)) return false;
    return true;
  });
}

TargetSequence TargetSequence::Of(engine::GameObject& object) {
  return Make([target = engine::Handle<engine::GameObject>(object)](Visitor visit) {
    engine::GameObject* o = target.get();
    return o ? visit(*o) : true;
  });
}

engine::GameObject* TargetSequence::First() const {
  engine::GameObject* first = nullptr;
  ForEach([&first](engine::GameObject& o) {
    first = &o;
    return false;
  });
  return first;
}

size_t TargetSequence::Count() const {
  size_t n = 0;
  ForEach([&n](engine::GameObject&) {
    ++n;
    return true;
  });
  return n;
}

std::vector<engine::GameObject*> TargetSequence::ToVector() const {
  std::vector<engine::GameObject*> out;
  ForEach([&out](engine::GameObject& o) {
    out.push_back(&o);
    return true;
  });
  return out;
}

}  // namespace Kestrow::Ability
