#pragma once
// PhysicsWorld: the scene's Box2D world, obtained with scene.System<PhysicsWorld>().
//
// Stepping. One Box2D step of the fixed delta time (0.02 s of scaled time) in each fixed
// step of the scene, after the components' FixedUpdate; time scale 0 runs no fixed steps
// and so stops physics. Each step: bring bodies and colliders up to date with code that
// moved objects, find the touching trigger pairs, step, write the bodies' poses into their
// transforms, then deliver the trigger callbacks (after Box2D has returned, so callbacks
// may create, move, disable or destroy anything). Trigger contacts are judged where the
// bodies stand when the step begins, as Box2D judges its contacts, so a body that moves
// into a trigger by its velocity is reported one step later; one moved there by code is
// reported in the next step. Collision is discrete: at the game's speeds nothing crosses
// a collider within one 0.02 s step.
//
// Box2D simulates the bodies and their solid colliders only. Every collider, trigger or
// solid, is also kept in a tree of its layer (ColliderTrees.h), which finds the trigger
// contacts and answers the queries: a collider only ever meets the layers it may meet.
//
// Transform sync. Objects moved by code (translation, rotation, scale, re-parenting),
// cloned or activated are brought into the world before the next step or query; the
// transform's version stamps tell what changed without touching anything else, and when
// only a few transforms changed since the last look, which ones (Transform::Touched).
// Colliders and bodies register when they are enabled and leave when disabled, so nothing
// here ever searches the scene.
//
// Queries. Every hit collider once, ordered by the creation order of its object and then
// by its place among the object's components: the same scene gives the same order. The
// shapes are exact (Box2D's polygon skin is ignored): a box that ends 0.001 short of the
// query circle is not hit, one that touches its edge is. Triggers are included. The
// filling forms clear `out` and reuse its storage, so a caller keeping one vector
// allocates nothing per frame.
//
// Layers. Contacts, triggers and touching tests only happen between layers that the
// layer matrix lets meet (see PhysicsSettings.h for the content form); queries take a
// mask of layers instead, and look only into the trees of those layers.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"
#include "engine/physics/ColliderHit.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/ShapeFrame.h"
#include "engine/physics/TriggerContacts.h"

class b2World;
class b2Body;
class b2Shape;
struct b2AABB;
struct b2Transform;
struct b2Vec2;

namespace engine {

class Collider2D;
class ColliderTrees;
class GameObject;
class Rigidbody2D;
class Scene;

class PhysicsWorld : public SceneSystem {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  static constexpr Vec2 kDefaultGravity{0, -9.81f};

  // Applies the project's "physics" settings when the scene is bound to content.
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  void FixedStep() override;

  // ---- settings -----------------------------------------------------------------------
  Vec2 gravity() const;
  void SetGravity(Vec2 unitsPerSecondSquared);
  const LayerMatrix& layers() const { return layers_; }
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const { return layers_.Ignores(layerA, layerB); }
  // Every pair of layers meets again.
  void ResetLayerCollisions();

  // ---- queries ------------------------------------------------------------------------
  void OverlapCircle(Vec2 center, float radius, std::vector<ColliderHit>& out, uint32_t layerMask = kAllLayers);
  // A box of size.x by size.y centred on `center`, turned counter-clockwise by degrees.
  void OverlapBox(Vec2 center, Vec2 size, float angleDegrees, std::vector<ColliderHit>& out,
                  uint32_t layerMask = kAllLayers);
  void OverlapPoint(Vec2 point, std::vector<ColliderHit>& out, uint32_t layerMask = kAllLayers);
  // The same, reporting only the colliders `accept(collider, context)` takes: a caller that
  // keeps a few owners of a crowded area (enemies by tag, their feet boxes) spares the exact
  // shape test and the sorting of every other collider there. The answer is the filling
  // form's answer with the refused colliders left out.
  using ColliderFilter = bool (*)(const Collider2D& collider, const void* context);
  void OverlapCircle(Vec2 center, float radius, std::vector<ColliderHit>& out, uint32_t layerMask,
                     ColliderFilter accept, const void* context);
  void OverlapBox(Vec2 center, Vec2 size, float angleDegrees, std::vector<ColliderHit>& out, uint32_t layerMask,
                  ColliderFilter accept, const void* context);
  std::vector<ColliderHit> OverlapCircle(Vec2 center, float radius, uint32_t layerMask = kAllLayers);
  std::vector<ColliderHit> OverlapBox(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask = kAllLayers);
  std::vector<ColliderHit> OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);

  // The nearest collider along the ray. A collider that contains the origin is hit at
  // distance 0; a zero direction or distance casts "at a point": the first collider (in
  // query order) that contains it, with the origin as the hit point.
  std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance = 1e6f,
                                      uint32_t layerMask = kAllLayers);

  // What the answer of an overlap query depends on, as counters. Two equal stamps mean the
  // same query asked at both moments reports the same colliders (some owners may have been
  // destroyed in between): no collider moved, came, went or changed shape, no step ran, and
  // no object changed its tag, layer or components. Objects without a collider (the camera,
  // a panel, a sprite turning) move as they like. Asking brings the world up to date, as a
  // query would.
  struct QueryStamp {
    uint64_t transforms = 0;  // moves of bodies and colliders, not of every transform
    uint64_t colliders = 0, objects = 0, layers = 0;
    bool operator==(const QueryStamp&) const = default;
  };
  QueryStamp queryStamp();

  // See Collider2D::IsTouching.
  bool IsTouching(const Collider2D& a, const Collider2D& b);

  // Brings bodies and colliders up to date with their objects now. Steps and queries do
  // this by themselves; code rarely needs to.
  void SyncTransforms();

  size_t bodyCount() const { return bodies_.size(); }
  size_t colliderCount() const { return colliderCount_; }
  size_t touchingTriggerCount() const { return triggers_.touchingCount(); }
  // Finds the trigger contacts by testing every trigger against every collider one by one:
  // the plain search that the tests compare the fast one with. Far too slow for a battle.
  void SetOneByOneContactSearch(bool oneByOne) { oneByOne_ = oneByOne; }

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  class ContactFilter;
  class RayCollector;

  struct BodyEntry {
    Rigidbody2D* rb;
    GameObject* object;
    uint64_t seen;  // the object's hierarchy stamp when the body last matched it
  };
  struct ColliderEntry {
    Collider2D* collider = nullptr;  // null: a free slot
    GameObject* object = nullptr;
    uint64_t id = 0;
    uint64_t seen = 0;
    bool built = false;
  };
  struct SortedHit {
    uint64_t order, id;
    Collider2D* collider;
  };

  // Registration, from the components' OnEnable / OnDisable.
  void Register(Rigidbody2D& rb);
  void Unregister(Rigidbody2D& rb);
  void Register(Collider2D& c);
  void Unregister(Collider2D& c);
  void MarkShapeDirty(Collider2D& c);
  void MarkBodyDirty(Rigidbody2D& rb);  // type or rotation lock changed: rebuild its fixtures

  // Builds what was registered or changed since; cheap when nothing was.
  void Flush();
  void BuildBody(Rigidbody2D& rb);
  void BuildCollider(Collider2D& c);
  void DestroyFixtures(Collider2D& c);
  void Detach(Collider2D& c);  // fixtures gone, queued to be built again
  void ApplyMass(Rigidbody2D& rb);
  b2Body* HostFor(Rigidbody2D& rb, bool trigger);
  Rigidbody2D* FindBodyFor(const Collider2D& c) const;
  ShapeFrame FrameFor(const Collider2D& c, const Rigidbody2D* rb) const;
  void AdoptColliders(Rigidbody2D& rb, GameObject& object);

  // Transforms -> bodies (before a step or query) and bodies -> transforms (after a step).
  void PrepareQuery();
  // PrepareQuery for a test of one or two colliders: brings only them (and their bodies) up
  // to date, leaving everything else to the next query or step.
  void PreparePair(const Collider2D& a, const Collider2D& b);
  bool SyncOne(const Collider2D& c);  // false: re-parented, only the whole sync is sure
  void RefileLayers();
  void SyncFromTransforms();
  bool SyncTouched(uint64_t since, uint64_t now);  // false: some were forgotten, or too many to look at
  bool SyncBelow(GameObject& object);              // false: the look-up budget ran out
  bool AnyTransformChangedSinceLastLook();
  void ResyncCollider(ColliderEntry& e, uint64_t stamp);  // stamp: NewestStamp of its object
  void WriteTransforms();
  void MoveProxies();
  bool RestIdleBodies(float dt);  // whether any body is awake after it
  bool Drift(const b2Body& body, float dt);  // false: Box2D has to step it
  void MoveDrifting();
  bool Box2DHasWork(bool anyAwake, float dt) const;
  void Teleport(Rigidbody2D& rb);
  // A stand-in's pose (Rigidbody2D::standIn_): its colliders' proxies hold it, with no host.
  static b2Transform StandInPose(const Rigidbody2D& rb);
  static void SetStandInAngle(Rigidbody2D& rb, float radians);
  void MoveStandIn(Rigidbody2D& rb, b2Vec2 position, float angle);
  void RefreshColliders(const Rigidbody2D& rb);  // its body moved: so do its colliders' bounds

  void CollectTriggers();
  void DispatchTriggers();
  bool Alive(const TriggerSide& side) const;
  void Deliver(TriggerEvent event, const TriggerSide& receiver, const TriggerSide& other);
  static uint32_t CallbackOf(TriggerEvent event);
  // Whether any component Deliver would call overrides `wanted` (enabled or not).
  bool Hears(const TriggerSide& receiver, uint32_t wanted) const;

  bool PairMeets(const Collider2D& a, const Collider2D& b) const;
  void Refilter(Collider2D& c);
  void RefilterAll();
  void LookForNewPairsNextStep();
  void FinishHits(std::vector<ColliderHit>& out);
  void QueryShape(const b2Shape& shape, const b2Transform& xf, const b2AABB& bounds, uint32_t layerMask,
                  ColliderFilter accept = nullptr, const void* context = nullptr);
  void CollectAtPoint(Vec2 point, uint32_t layerMask);
  void Rebuild(Collider2D& c);
  // See Collider2D::OverlapPoint.
  bool Contains(const Collider2D& c, Vec2 worldPoint);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactFilter> filter_;
  std::unique_ptr<ColliderTrees> trees_;
  LayerMatrix layers_;

  std::vector<BodyEntry> bodies_;
  std::vector<ColliderEntry> colliders_;  // slots; holes are reused
  std::vector<int> freeSlots_;
  size_t colliderCount_ = 0;
  uint64_t colliderChanges_ = 0;  // registrations, shape and body rebuilds, steps
  uint64_t poseChanges_ = 0;      // bodies and colliders moved by the sync
  uint64_t nextId_ = 1;

  std::vector<Rigidbody2D*> pendingBodies_;
  std::vector<Collider2D*> pendingColliders_;
  std::vector<Rigidbody2D*> massDirty_;

  // Set by whatever may leave work in Box2D's broadphase (fixtures made, moved, destroyed
  // or refiltered): its next step must run. See Box2DHasWork.
  bool box2dTouched_ = true;
  float box2dSteppedDt_ = 0;
  // Bodies the world steps itself (see Drift): where the step leaves them.
  struct Drifting {
    b2Body* body;
    Vec2 position;
    float angle;
    Vec2 velocity;
    float angularVelocity;
  };
  std::vector<Drifting> drifting_;

  TriggerContacts triggers_;
  bool oneByOne_ = false;  // see SetOneByOneContactSearch

  // Transform stamps come from one counter shared by every transform, and a change to any
  // transform takes the next value. The counter as it stood at the last look: unchanged,
  // nothing moved in between and a query skips the sync; a little further on, the few
  // transforms that took the stamps in between are all there is to look at.
  uint64_t probeStamp_ = 0;
  // Layers have no stamps: GameObject counts every layer change instead.
  uint64_t layerStamp_ = 0;

  std::vector<GameObject*> touched_;  // scratch of SyncTouched
  // Objects SyncTouched may still look at before the whole scan is cheaper: a touched object
  // high in a hierarchy (a panel, the camera's rig) would have it walk thousands of objects
  // without a collider, where the scan looks only at the registered bodies and colliders.
  size_t syncBudget_ = 0;

  // Scratch storage reused by every query.
  std::vector<int> candidates_;  // collider slots
  std::vector<SortedHit> sorted_;
};

}  // namespace engine
