#pragma once
// The area queries the combat and ability code aim with: every scene object whose collider
// overlaps a circle or a turned box, in the order physics reports the hits.
//   FromFeet: only hits on an object's (first) box collider count, which marks a character's
//             feet, so reach is measured along the ground line; each object comes once.
//   FromBody: any collider counts, and an object comes once per collider that overlaps.
// A tag keeps only objects whose tag is exactly that. Queries run at each traversal.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "game/Utils/GameObjectSequence.h"

namespace engine {
class Scene;
}

namespace Kestrow::Utils {

GameObjectSequence GetGameObjectsInRadiusFromFeet(engine::Scene& scene, engine::Vec2 point, float areaAffectRadius);
GameObjectSequence GetGameObjectsInRadiusFromFeet(engine::Scene& scene, engine::Vec2 point, float areaAffectRadius,
                                                  std::string targetTag);
GameObjectSequence GetGameObjectsInRadiusFromBody(engine::Scene& scene, engine::Vec2 point, float areaAffectRadius,
                                                  std::string targetTag);
// A box of width x height centred on `point`, turned by `rotation` degrees.
GameObjectSequence GetGameObjectsInBoxFromFeet(engine::Scene& scene, engine::Vec2 point, float width, float height,
                                               float rotation, std::string targetTag);
GameObjectSequence GetGameobjectsBoxFromBody(engine::Scene& scene, engine::Vec2 point, float width, float height,
                                             float rotation, std::string targetTag);

// The physics layers that objects carrying `tag` sit on, as a mask for the physics queries: a
// tagged search need not look into the others. The queries above use it; so can code that asks
// physics directly.
uint32_t LayersWithTag(engine::Scene& scene, const std::string& tag);

}  // namespace Kestrow::Utils
