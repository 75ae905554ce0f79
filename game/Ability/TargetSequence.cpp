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

namespace {
// Lists given back by finished snapshots, their storage kept. Frame thread only.
std::vector<std::vector<engine::GameObject*>>& SpareLists() {
  static std::vector<std::vector<engine::GameObject*>> spare;
  return spare;
}
}  // namespace

TargetSequence::Snapshot::Snapshot(const TargetSequence& sequence) {
  auto& spare = SpareLists();
  if (!spare.empty()) {
    items_ = std::move(spare.back());
    spare.pop_back();
  }
  sequence.ForEach([this](engine::GameObject& o) {
    items_.push_back(&o);
    return true;
  });
}

TargetSequence::Snapshot::~Snapshot() {
  items_.clear();
  SpareLists().push_back(std::move(items_));
}

}  // namespace Kestrow::Ability
