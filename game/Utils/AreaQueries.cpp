#include "game/Utils/AreaQueries.h"

#include <algorithm>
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

GameObjectSequence Query(engine::Scene& scene, Area area, Measure measure, std::optional<std::string> tag) {
  // The scene outlives any sequence an ability keeps: both live for the battle's scene.
  return GameObjectSequence([&scene, area, measure, tag = std::move(tag)](std::vector<Handle<GameObject>>& out) {
    auto& physics = scene.System<engine::PhysicsWorld>();
    // One scratch list for every query: the loop below calls no game code, so nothing can
    // re-enter it, and battles run many queries a frame.
    static std::vector<engine::ColliderHit> hits;
    if (area.isBox) physics.OverlapBox(area.point, area.size, area.rotation, hits);
    else physics.OverlapCircle(area.point, area.radius, hits);
    for (const engine::ColliderHit& hit : hits) {
      GameObject* owner = hit.owner;
      if (!owner || (tag && !owner->CompareTag(*tag))) continue;
      if (measure == Measure::FromFeet) {
        const auto* feet = owner->GetComponent<engine::BoxCollider2D>();
        if (feet != static_cast<const engine::Collider2D*>(hit.collider)) continue;
        if (std::any_of(out.begin(), out.end(), [owner](const Handle<GameObject>& h) { return h.get() == owner; }))
          continue;
      }
      out.emplace_back(owner);
    }
  });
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
