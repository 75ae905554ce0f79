#include "game/Utils/GameObjectSequence.h"

namespace Kestrow::Utils {

GameObjectSequence::iterator GameObjectSequence::begin() const {
  auto items = std::make_shared<std::vector<engine::Handle<engine::GameObject>>>();
  if (evaluate_) evaluate_(*items);
  return iterator(std::move(items));
}

std::vector<engine::GameObject*> GameObjectSequence::ToVector() const {
  std::vector<engine::GameObject*> out;
  for (engine::GameObject* o : *this) out.push_back(o);
  return out;
}

}  // namespace Kestrow::Utils
