#include "game/Utils/GameObjectSequence.h"

namespace Kestrow::Utils {

GameObjectSequence::GameObjectSequence(Evaluator evaluate)
    : state_(std::make_shared<State>(State{std::move(evaluate), {}, {}, {}, false})) {}

GameObjectSequence::GameObjectSequence(Evaluator evaluate, Stamp stamp)
    : state_(std::make_shared<State>(State{std::move(evaluate), std::move(stamp), {}, {}, false})) {}

GameObjectSequence::iterator GameObjectSequence::begin() const {
  if (!state_ || !state_->evaluate) return iterator(nullptr);
  State& s = *state_;
  if (s.stamp && s.valid && s.stamp() == s.keptAt) return iterator(s.kept);
  // A traversal still walking the last answer keeps it; the new one goes elsewhere.
  std::shared_ptr<Items> items;
  if (s.kept && s.kept.use_count() == 1) {
    items = s.kept;
    items->clear();
  } else {
    items = std::make_shared<Items>();
  }
  s.valid = false;
  s.evaluate(*items);
  s.kept = items;  // without a stamp, only as storage for the next answer
  if (s.stamp) {
    s.keptAt = s.stamp();
    s.valid = true;
  }
  return iterator(std::move(items));
}

std::vector<engine::GameObject*> GameObjectSequence::ToVector() const {
  std::vector<engine::GameObject*> out;
  for (engine::GameObject* o : *this) out.push_back(o);
  return out;
}

}  // namespace Kestrow::Utils
