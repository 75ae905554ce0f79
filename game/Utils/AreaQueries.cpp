#include "game/Utils/AreaQueries.h"

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace Kestrow::Utils {

namespace {

using engine::GameObject;
using Measure = AreaQuery::Measure;

// Whether `collider` is owner.GetComponent<BoxCollider2D>(). Every enemy box in a feet
// query's area asks, and the feet box sits behind the enemy's game components, so the
// components before it are told apart by their type record rather than by a cast each:
// every component made by AddComponent or by cloning carries the record of its own class,
// and BoxCollider2D is final, so only a component with the box's record is a box.
bool IsFirstBox(const GameObject& owner, const engine::Collider2D& collider) {
  static const engine::ComponentTypeInfo* const box = &engine::ComponentTypeOf<engine::BoxCollider2D>();
  for (const auto& owned : owner.components()) {
    engine::Component* c = owned.get();
    const engine::ComponentTypeInfo* type = c->typeInfoIfAttached();
    const bool isBox = type ? type == box : engine::detail::CastComponent<engine::BoxCollider2D>(c) != nullptr;
    if (c == &collider) return isBox;
    if (isBox) return false;
  }
  return false;
}

// The colliders a query keeps: those of owners with the tag, and from the feet only the
// owner's own first box.
// The cheapest test first: most colliders of a crowded area are not boxes.
bool Accepts(const engine::Collider2D& collider, const void* context) {
  const auto& query = *static_cast<const AreaQuery*>(context);
  const bool fromFeet = query.measure == Measure::FromFeet;
  if (fromFeet && collider.kind() != engine::ColliderKind::Box) return false;
  const GameObject& owner = collider.gameObject();
  if (query.hasTag && !owner.CompareTag(query.tag)) return false;
  return !fromFeet || IsFirstBox(owner, collider);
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

// The layers that objects carrying one tag sit on, per scene. A tagged query looks only into
// the physics trees of those layers: a collider filed under any other layer belongs to an
// owner without the tag, which the query would drop anyway, and the hits come out sorted by
// creation order whatever trees they came from, so the answer is the same. A battle's area
// holds hundreds of shots and summon parts that the enemy queries then never visit.
//
// The mask only grows: an owner seen with the tag keeps its layer in it after it is destroyed
// or re-tagged, so a destroyed enemy still waiting for the end of the frame stays covered.
// It is brought up to date whenever a tag, a layer, a component or a collider changed
// anywhere since the last look. The scene lists only the objects not being destroyed, so one
// object given the tag on a layer no other owner of it uses, and destroyed before any query
// of its tag looked, is left out for the rest of that frame (the content puts every enemy on
// the enemy layer, and the game changes no tag or layer while it runs).
class TagLayers {
 public:
  uint32_t MaskFor(engine::Scene& scene, const std::string& tag) {
    const engine::PhysicsWorld::QueryStamp now = scene.System<engine::PhysicsWorld>().queryStamp();
    Entry& entry = EntryFor(scene, tag);
    if (entry.seen && entry.objects == now.objects && entry.layers == now.layers && entry.colliders == now.colliders)
      return entry.mask;
    for (const GameObject* o : scene.FindGameObjectsWithTag(tag)) entry.mask |= LayerBit(o->layer());
    entry.objects = now.objects;
    entry.layers = now.layers;
    entry.colliders = now.colliders;
    entry.seen = true;
    return entry.mask;
  }

 private:
  struct Entry {
    const engine::Scene* scene = nullptr;
    std::string tag;
    uint32_t mask = 0;
    uint64_t objects = 0, layers = 0, colliders = 0;
    bool seen = false;
  };

  static uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < engine::kMaxLayers ? 1u << layer : engine::kAllLayers;
  }

  Entry& EntryFor(const engine::Scene& scene, const std::string& tag) {
    for (Entry& e : entries_)
      if (e.scene == &scene && e.tag == tag) return e;
    // Scenes come and go (tests make hundreds). An entry for an address a new scene now
    // uses only over-covers it, which is safe; dropping them all now and then keeps the
    // list short.
    if (entries_.size() >= kMaxEntries) entries_.clear();
    return entries_.emplace_back(Entry{&scene, tag});
  }

  static constexpr size_t kMaxEntries = 16;
  std::vector<Entry> entries_;
};

uint32_t LayersToSearch(const AreaQuery& query) {
  return query.hasTag ? LayersWithTag(*query.scene, query.tag) : engine::kAllLayers;
}

}  // namespace

uint32_t LayersWithTag(engine::Scene& scene, const std::string& tag) {
  static TagLayers layers;  // frame thread only, like the queries
  return layers.MaskFor(scene, tag);
}

void RunAreaQuery(const AreaQuery& query, GameObjectSequence::Items& out) {
  auto& physics = query.scene->System<engine::PhysicsWorld>();
  // One scratch list for every query: physics calls no game code while it fills it, so
  // nothing can re-enter it, and battles run many queries a frame.
  static std::vector<engine::ColliderHit> hits;
  // The owners are picked inside the query, before the exact shape tests: the areas of the
  // abilities cover a good part of the field, with hundreds of shots and body parts in them.
  const uint32_t layers = LayersToSearch(query);
  if (query.isBox) physics.OverlapBox(query.point, query.size, query.rotation, hits, layers, Accepts, &query);
  else physics.OverlapCircle(query.point, query.radius, hits, layers, Accepts, &query);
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
