/*
 * Turns a stored area query into objects on demand: begin() compares physics stamps, then either
 * hands out the kept list or runs the query and keeps the new answer. Copies share one State, so a
 * traversal of one refreshes the others too.
 */
#include "game/Utils/GameObjectSequence.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace Kestrow::Utils {

GameObjectSequence::GameObjectSequence(AreaQuery query)
    : state_(std::make_shared<State>(State{std::move(query), {}, {}, false})) {}

GameObjectSequence::StampValue GameObjectSequence::StampOf(engine::Scene& scene) {
  const engine::PhysicsWorld::QueryStamp s = scene.System<engine::PhysicsWorld>().queryStamp();
  return {s.transforms, s.colliders, s.objects, s.layers};
}

GameObjectSequence::iterator GameObjectSequence::begin() const {
  if (!state_ || !state_->query.scene) return iterator(nullptr);
  State& s = *state_;
  // The scene outlives any sequence an ability keeps: both live for the battle's scene.
  if (s.valid && StampOf(*s.query.scene) == s.keptAt) return iterator(s.kept);
  // A traversal still walking the last answer keeps it; the new one goes elsewhere.
  std::shared_ptr<Items> items;
  // A count of 1 means only the state holds the list; a live iterator raises it, and clearing
  // would empty the list under its loop.
  if (s.kept && s.kept.use_count() == 1) {
    items = s.kept;
    items->clear();
  } else {
    items = std::make_shared<Items>();
  }
  // Stays false if the query throws, so a half-filled list is not handed out later.
  s.valid = false;
  RunAreaQuery(s.query, *items);
  s.kept = items;
  s.keptAt = StampOf(*s.query.scene);
  s.valid = true;
  return iterator(std::move(items));
}

std::vector<engine::GameObject*> GameObjectSequence::ToVector() const {
  std::vector<engine::GameObject*> out;
  for (engine::GameObject* o : *this) out.push_back(o);
  return out;
}

GameObjectSequence GameObjectSequence::WithTag(std::string tag) const {
  if (!state_) return {};
  AreaQuery tagged = state_->query;
  tagged.hasTag = true;
  tagged.tag = std::move(tag);
  return GameObjectSequence(std::move(tagged));
}

}  // namespace Kestrow::Utils
