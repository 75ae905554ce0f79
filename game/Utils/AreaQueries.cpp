#include "game/Utils/AreaQueries.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace Kestrow::Utils {

namespace {

using engine::GameObject;
using Measure = AreaQuery::Measure;

// The colliders a query keeps: those of owners with the tag, and from the feet only the
// owner's own first box.
// The cheapest test first: most colliders of a crowded area are not boxes.
bool Accepts(const engine::Collider2D& collider, const void* context) {
  const auto& query = *static_cast<const AreaQuery*>(context);
  const bool fromFeet = query.measure == Measure::FromFeet;
  if (fromFeet && collider.kind() != engine::ColliderKind::Box) return false;
  const GameObject& owner = collider.gameObject();
  if (query.hasTag && !owner.CompareTag(query.tag)) return false;
  return !fromFeet || owner.GetComponent<engine::BoxCollider2D>() == static_cast<const engine::Collider2D*>(&collider);
}

GameObjectSequence Query(engine::Scene& scene, AreaQuery query) {
  query.scene = &scene;
  return GameObjectSequence(std::move(query));
}

AreaQuery Circle(engine::Vec2 point, float radius, Measure measure) {
  AreaQuery q;
  q.point = point;
  q.radius = radius;
  q.measure = measure;
  return q;
}

AreaQuery Box(engine::Vec2 point, float width, float height, float rotation, Measure measure) {
  AreaQuery q;
  q.isBox = true;
  q.point = point;
  q.size = {width, height};
  q.rotation = rotation;
  q.measure = measure;
  return q;
}

AreaQuery Tagged(AreaQuery q, std::string tag) {
  q.hasTag = true;
  q.tag = std::move(tag);
  return q;
}

}  // namespace

void RunAreaQuery(const AreaQuery& query, GameObjectSequence::Items& out) {
  auto& physics = query.scene->System<engine::PhysicsWorld>();
  // One scratch list for every query: physics calls no game code while it fills it, so
  // nothing can re-enter it, and battles run many queries a frame.
  static std::vector<engine::ColliderHit> hits;
  // The owners are picked inside the query, before the exact shape tests: the areas of the
  // abilities cover a good part of the field, with hundreds of shots and body parts in them.
  if (query.isBox) physics.OverlapBox(query.point, query.size, query.rotation, hits, engine::kAllLayers, Accepts, &query);
  else physics.OverlapCircle(query.point, query.radius, hits, engine::kAllLayers, Accepts, &query);
  // Physics reports every collider once and only an owner's own first box passes the feet
  // test, so each owner comes at most once without looking back over the list.
  for (const engine::ColliderHit& hit : hits) out.emplace_back(hit.owner);
}

GameObjectSequence GetGameObjectsInRadiusFromFeet(engine::Scene& scene, engine::Vec2 point, float areaAffectRadius) {
  return Query(scene, Circle(point, areaAffectRadius, Measure::FromFeet));
}

GameObjectSequence GetGameObjectsInRadiusFromFeet(engine::Scene& scene, engine::Vec2 point, float areaAffectRadius,
                                                  std::string targetTag) {
  return Query(scene, Tagged(Circle(point, areaAffectRadius, Measure::FromFeet), std::move(targetTag)));
}

GameObjectSequence GetGameObjectsInRadiusFromBody(engine::Scene& scene, engine::Vec2 point, float areaAffectRadius,
                                                  std::string targetTag) {
  return Query(scene, Tagged(Circle(point, areaAffectRadius, Measure::FromBody), std::move(targetTag)));
}

GameObjectSequence GetGameObjectsInBoxFromFeet(engine::Scene& scene, engine::Vec2 point, float width, float height,
                                               float rotation, std::string targetTag) {
  return Query(scene, Tagged(Box(point, width, height, rotation, Measure::FromFeet), std::move(targetTag)));
}

GameObjectSequence GetGameobjectsBoxFromBody(engine::Scene& scene, engine::Vec2 point, float width, float height,
                                             float rotation, std::string targetTag) {
  return Query(scene, Tagged(Box(point, width, height, rotation, Measure::FromBody), std::move(targetTag)));
}

}  // namespace Kestrow::Utils
