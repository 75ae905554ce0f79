#include "game/Utils/AreaQueries.h"

#include <optional>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace Kestrow::Utils {

namespace {

using engine::GameObject;
using engine::Handle;

struct Area {
  bool isBox = false;
  engine::Vec2 point;
  float radius = 0;
  engine::Vec2 size;
  float rotation = 0;
};

enum class Measure { FromFeet, FromBody };

struct Wanted {
  const std::string* tag;  // null: any owner
  Measure measure;
};

// The colliders a query keeps: those of owners with the tag, and from the feet only the
// owner's own first box.
bool Accepts(const engine::Collider2D& collider, const void* context) {
  const auto& wanted = *static_cast<const Wanted*>(context);
  const GameObject& owner = collider.gameObject();
  if (wanted.tag && !owner.CompareTag(*wanted.tag)) return false;
  if (wanted.measure != Measure::FromFeet) return true;
  return collider.kind() == engine::ColliderKind::Box &&
         owner.GetComponent<engine::BoxCollider2D>() == static_cast<const engine::Collider2D*>(&collider);
}

GameObjectSequence Query(engine::Scene& scene, Area area, Measure measure, std::optional<std::string> tag) {
  // The scene outlives any sequence an ability keeps: both live for the battle's scene.
  auto stamp = [&scene]() -> GameObjectSequence::StampValue {
    const engine::PhysicsWorld::QueryStamp s = scene.System<engine::PhysicsWorld>().queryStamp();
    return {s.transforms, s.colliders, s.objects, s.layers};
  };
  auto evaluate = [&scene, area, measure, tag = std::move(tag)](std::vector<Handle<GameObject>>& out) {
    auto& physics = scene.System<engine::PhysicsWorld>();
    // One scratch list for every query: physics calls no game code while it fills it, so
    // nothing can re-enter it, and battles run many queries a frame.
    static std::vector<engine::ColliderHit> hits;
    // The owners are picked inside the query, before the exact shape tests: the areas of the
    // abilities cover a good part of the field, with hundreds of shots and body parts in them.
    const Wanted wanted{tag ? &*tag : nullptr, measure};
    if (area.isBox) physics.OverlapBox(area.point, area.size, area.rotation, hits, engine::kAllLayers, Accepts, &wanted);
    else physics.OverlapCircle(area.point, area.radius, hits, engine::kAllLayers, Accepts, &wanted);
    // Physics reports every collider once and only an owner's own first box passes the feet
    // test, so each owner comes at most once without looking back over the list.
    for (const engine::ColliderHit& hit : hits) out.emplace_back(hit.owner);
  };
  return GameObjectSequence(std::move(evaluate), std::move(stamp));
}

Area Circle(engine::Vec2 point, float radius) { return {false, point, radius, {}, 0}; }
Area Box(engine::Vec2 point, float width, float height, float rotation) {
  return {true, point, 0, {width, height}, rotation};
}

}  // namespace

GameObjectSequence GetGameObjectsInRadiusFromFeet(engine::Scene& scene, engine::Vec2 point, float areaAffectRadius) {
  return Query(scene, Circle(point, areaAffectRadius), Measure::FromFeet, std::nullopt);
}

GameObjectSequence GetGameObjectsInRadiusFromFeet(engine::Scene& scene, engine::Vec2 point, float areaAffectRadius,
                                                  std::string targetTag) {
  return Query(scene, Circle(point, areaAffectRadius), Measure::FromFeet, std::move(targetTag));
}

GameObjectSequence GetGameObjectsInRadiusFromBody(engine::Scene& scene, engine::Vec2 point, float areaAffectRadius,
                                                  std::string targetTag) {
  return Query(scene, Circle(point, areaAffectRadius), Measure::FromBody, std::move(targetTag));
}

GameObjectSequence GetGameObjectsInBoxFromFeet(engine::Scene& scene, engine::Vec2 point, float width, float height,
                                               float rotation, std::string targetTag) {
  return Query(scene, Box(point, width, height, rotation), Measure::FromFeet, std::move(targetTag));
}

GameObjectSequence GetGameobjectsBoxFromBody(engine::Scene& scene, engine::Vec2 point, float width, float height,
                                             float rotation, std::string targetTag) {
  return Query(scene, Box(point, width, height, rotation), Measure::FromBody, std::move(targetTag));
}

}  // namespace Kestrow::Utils
