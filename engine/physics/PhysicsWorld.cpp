#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/ColliderTrees.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// b2Fixture::GetUserData has no const form in Box2D 2.4.
Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Transform::HierarchyVersion, inlined: the scan before every step and query runs it for
// every body and collider.
uint64_t NewestStamp(const GameObject& o) {
  uint64_t newest = 0;
  for (const GameObject* g = &o; g; g = g->parent()) newest = std::max(newest, g->transform().version());
  return newest;
}

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}

bool Moves(const Rigidbody2D* rb) { return rb && rb->bodyType() != RigidbodyType2D::Static; }

// Box2D's polygon mass ignores the radius, which for a capsule is most of it: weigh the
// polygon pushed out to the outline instead.
void MassOfOutline(const b2Shape& shape, ColliderKind kind, b2MassData& md) {
  float radius = OutlineRadius(shape, kind);
  if (shape.GetType() != b2Shape::e_polygon || radius <= 0) return shape.ComputeMass(&md, 1.0f);
  const auto& core = static_cast<const b2PolygonShape&>(shape);
  b2Vec2 outline[b2_maxPolygonVertices];
  for (int32 i = 0; i < core.m_count; ++i) {
    b2Vec2 n = core.m_normals[i] + core.m_normals[i > 0 ? i - 1 : core.m_count - 1];
    outline[i] = core.m_vertices[i] + radius * n;
  }
  b2PolygonShape grown;
  grown.Set(outline, core.m_count);
  grown.ComputeMass(&md, 1.0f);
}

}  // namespace

// Box2D asks this before it creates a contact between two solid fixtures (it has already
// made sure one of the bodies is dynamic). Triggers never reach it: they are not in Box2D.
class PhysicsWorld::ContactFilter : public b2ContactFilter {
 public:
  explicit ContactFilter(const PhysicsWorld& world) : world_(world) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    return ca && cb && world_.PairMeets(*ca, *cb);
  }

 private:
  const PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : SceneSystem(scene),
      world_(std::make_unique<b2World>(b2Vec2(kDefaultGravity.x, kDefaultGravity.y))),
      filter_(std::make_unique<ContactFilter>(*this)),
      trees_(std::make_unique<ColliderTrees>()) {
  world_->SetContactFilter(filter_.get());
  // Box2D's own sleeping stays off: a sleeping body would keep stale contacts when a static
  // collider is moved by code. Bodies that have nothing to meet rest by the world's rule
  // instead (RestIdleBodies).
  world_->SetAllowSleeping(false);
  // Discrete collision, as a rigidbody's default elsewhere: the game's bodies move a few
  // units per second against colliders half a unit thick, so nothing tunnels in a 0.02 s
  // step, and the continuous pass would walk every contact of every step for nothing.
  world_->SetContinuousPhysics(false);
  if (scene.assets()) ApplyProjectPhysics(*scene.assets(), *this);
}

PhysicsWorld::~PhysicsWorld() {
  // The scene unregisters everything before its systems go; this only guards against a
  // component outliving the world.
  for (BodyEntry& b : bodies_) {
    Rigidbody2D& rb = *b.rb;
    rb.world_ = nullptr;
    rb.body_ = nullptr;
    rb.colliders_.clear();
    rb.colliderSlots_.clear();
    rb.index_ = -1;
    rb.pending_ = rb.massDirty_ = false;
  }
  for (ColliderEntry& e : colliders_) {
    if (!e.collider) continue;
    Collider2D& c = *e.collider;
    c.world_ = nullptr;
    c.body_ = nullptr;
    c.ownBody_ = nullptr;
    c.fixture_ = nullptr;
    c.slot_ = -1;
    c.pending_ = false;
  }
  world_->SetContactFilter(nullptr);
}

// ---- settings ---------------------------------------------------------------------------

Vec2 PhysicsWorld::gravity() const { return FromB2(world_->GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 g) { world_->SetGravity(ToB2(g)); }

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layers_.Ignores(layerA, layerB) == ignore) return;
  layers_.SetIgnore(layerA, layerB, ignore);
  RefilterAll();
}

void PhysicsWorld::ResetLayerCollisions() {
  layers_.Reset();
  RefilterAll();
}

bool PhysicsWorld::PairMeets(const Collider2D& a, const Collider2D& b) const {
  if (&a == &b) return false;
  // The colliders of one body never meet each other (nor its trigger stand-in).
  if (a.body_ && a.body_ == b.body_) return false;
  // Something has to move: two static colliders never touch, whatever they are.
  if (!Moves(a.body_) && !Moves(b.body_)) return false;
  return layers_.Interact(a.gameObject().layer(), b.gameObject().layer());
}

void PhysicsWorld::Refilter(Collider2D& c) {
  c.layer_ = c.gameObject().layer();
  if (c.slot_ >= 0 && colliders_[size_t(c.slot_)].built) trees_->SetLayer(c.slot_, c.layer_);
  if (c.fixture_) {
    c.fixture_->Refilter();
    box2dTouched_ = true;
    LookForNewPairsNextStep();
  }
}

void PhysicsWorld::RefilterAll() {
  // Trigger contacts read the matrix afresh every step; Box2D's solid contacts must be told.
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
  box2dTouched_ = true;
  LookForNewPairsNextStep();
}

void PhysicsWorld::LookForNewPairsNextStep() {
  // Refilter lets pairs that were refused meet again, but Box2D only looks for them at the
  // start of a step when something was moved or created; a body set to its own pose
  // tells it so, and the pair then meets in that very step instead of one step later.
  if (b2Body* b = world_->GetBodyList()) b->SetTransform(b->GetPosition(), b->GetAngle());
  box2dTouched_ = true;
}

// ---- registration -----------------------------------------------------------------------

PhysicsWorld::QueryStamp PhysicsWorld::queryStamp() {
  // Only a sync can tell whether a moved transform carried a collider along.
  PrepareQuery();
  return {poseChanges_, colliderChanges_, GameObject::StructureChanges(), GameObject::LayerChanges()};
}

void PhysicsWorld::Register(Rigidbody2D& rb) {
  if (rb.index_ >= 0) return;
  ++colliderChanges_;
  rb.world_ = this;
  rb.index_ = int(bodies_.size());
  bodies_.push_back({&rb, &rb.gameObject(), 0});
  rb.gameObject().CountPhysicsBelow(+1);
  rb.pending_ = true;
  pendingBodies_.push_back(&rb);
}

void PhysicsWorld::Unregister(Rigidbody2D& rb) {
  if (rb.index_ < 0) return;
  ++colliderChanges_;
  rb.gameObject().CountPhysicsBelow(-1);
  // Its colliders move on to a body further up, or become static, at the next flush.
  // First: detaching them queues this body for a new mass, which must not outlive it.
  while (!rb.colliders_.empty()) Detach(*rb.colliders_.back());
  if (rb.pending_) std::erase(pendingBodies_, &rb);
  if (rb.massDirty_) std::erase(massDirty_, &rb);
  rb.pending_ = rb.massDirty_ = false;
  if (rb.body_) {
    if (!rb.standIn_) {  // a stand-in's velocity already lives in the component
      rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
      rb.angularVelocity_ = rb.body_->GetAngularVelocity();
    }
    rb.standIn_ = false;
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
  }
  int index = rb.index_;
  bodies_[size_t(index)] = bodies_.back();
  bodies_[size_t(index)].rb->index_ = index;
  bodies_.pop_back();
  rb.index_ = -1;
  rb.world_ = nullptr;
}

void PhysicsWorld::Register(Collider2D& c) {
  if (c.slot_ >= 0) return;
  ++colliderChanges_;
  int slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = int(colliders_.size());
    colliders_.emplace_back();
  }
  GameObject& o = c.gameObject();
  ColliderEntry& e = colliders_[size_t(slot)];
  e = ColliderEntry{&c, &o, nextId_++, 0, false};
  c.world_ = this;
  c.slot_ = slot;
  c.id_ = e.id;
  c.order_ = (o.creationOrder() << 12) | std::min<uint64_t>(o.IndexOf(c), 4095);
  c.pending_ = true;
  pendingColliders_.push_back(&c);
  ++colliderCount_;
  o.CountPhysicsBelow(+1);
}

void PhysicsWorld::Unregister(Collider2D& c) {
  if (c.slot_ < 0) return;
  ++colliderChanges_;
  c.gameObject().CountPhysicsBelow(-1);
  if (c.pending_) std::erase(pendingColliders_, &c);
  c.pending_ = false;
  DestroyFixtures(c);
  colliders_[size_t(c.slot_)] = ColliderEntry{};
  freeSlots_.push_back(c.slot_);
  c.slot_ = -1;
  c.id_ = 0;
  c.world_ = nullptr;
  --colliderCount_;
}

void PhysicsWorld::MarkShapeDirty(Collider2D& c) {
  ++colliderChanges_;
  if (c.slot_ >= 0 && !c.pending_) Detach(c);
}

void PhysicsWorld::MarkBodyDirty(Rigidbody2D& rb) {
  ++colliderChanges_;
  // A new type may turn the body into a stand-in or back: build it all again. The
  // contacts come back in the next step, so no trigger sees an exit and a new enter.
  if (rb.index_ < 0 || rb.pending_) return;
  Unregister(rb);
  Register(rb);
}

// ---- building ---------------------------------------------------------------------------

void PhysicsWorld::Flush() {
  if (pendingBodies_.empty() && pendingColliders_.empty() && massDirty_.empty()) return;
  // Callbacks run after the step has returned, so this never meets a locked world; if it
  // ever did, the queues simply wait for the next flush.
  if (world_->IsLocked()) return;
  for (size_t i = 0; i < pendingBodies_.size(); ++i) {
    Rigidbody2D* rb = pendingBodies_[i];
    rb->pending_ = false;
    BuildBody(*rb);
  }
  pendingBodies_.clear();
  for (size_t i = 0; i < pendingColliders_.size(); ++i) {
    Collider2D* c = pendingColliders_[i];
    c->pending_ = false;
    BuildCollider(*c);
  }
  pendingColliders_.clear();
  for (Rigidbody2D* rb : massDirty_) {
    rb->massDirty_ = false;
    ApplyMass(*rb);
  }
  massDirty_.clear();
}

void PhysicsWorld::BuildBody(Rigidbody2D& rb) {
  GameObject& o = rb.gameObject();
  const Transform& t = o.transform();
  b2BodyDef def;
  def.type = ToB2(rb.bodyType_);
  def.position = ToB2(t.position());
  def.angle = t.rotation() * kDegToRad;
  bool still = rb.bodyType_ == RigidbodyType2D::Static;
  def.linearVelocity = still ? b2Vec2(0, 0) : ToB2(rb.velocity_);
  def.angularVelocity = still ? 0 : rb.angularVelocity_;
  def.linearDamping = rb.linearDrag_;
  def.angularDamping = rb.angularDrag_;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.freezeRotation_;
  def.allowSleep = false;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
  rb.writtenPosition_ = FromB2(def.position);
  rb.writtenAngle_ = def.angle;
  bodies_[size_t(rb.index_)].seen = NewestStamp(o);
  // Colliders already built below this object (the body came later) now move with it.
  AdoptColliders(rb, o);
  if (!rb.massDirty_) {
    rb.massDirty_ = true;
    massDirty_.push_back(&rb);
  }
}

void PhysicsWorld::AdoptColliders(Rigidbody2D& rb, GameObject& object) {
  for (size_t i = 0; i < object.components().size(); ++i) {
    auto* c = detail::CastComponent<Collider2D>(object.components()[i].get());
    if (c && c->slot_ >= 0 && !c->pending_ && c->body_ != &rb && FindBodyFor(*c) == &rb) Detach(*c);
  }
  for (GameObject* child : object.transform().children()) AdoptColliders(rb, *child);
}

Rigidbody2D* PhysicsWorld::FindBodyFor(const Collider2D& c) const {
  for (const GameObject* g = &c.gameObject(); g; g = g->parent())
    for (const auto& comp : g->components())
      if (auto* rb = detail::CastComponent<Rigidbody2D>(comp.get()); rb && rb->index_ >= 0) return rb;
  return nullptr;
}

ShapeFrame PhysicsWorld::FrameFor(const Collider2D& c, const Rigidbody2D* rb) const {
  const GameObject& o = c.gameObject();
  Vec2 scale = o.transform().lossyScale();
  if (!rb || &rb->gameObject() == &o) return ShapeFrame{{}, 0, scale};
  // Built from the local transforms between the collider's object and the body's object
  // (a body's space is its object's, without its turn and place but with its scale), so
  // it does not change by a rounding error each time the body moves, which would
  // rebuild the fixture for nothing.
  Vec2 origin;
  float degrees = 0;
  for (const GameObject* g = &o; g && g != &rb->gameObject(); g = g->parent()) {
    const Transform& t = g->transform();
    Vec2 s = t.localScale();
    origin = t.localPosition() + Vec2{origin.x * s.x, origin.y * s.y}.Rotated(t.localRotation());
    degrees += t.localRotation();
  }
  Vec2 bodyScale = rb->gameObject().transform().lossyScale();
  return ShapeFrame{{origin.x * bodyScale.x, origin.y * bodyScale.y}, degrees * kDegToRad, scale};
}

b2Body* PhysicsWorld::HostFor(Rigidbody2D& rb, bool trigger) {
  if (rb.bodyType_ == RigidbodyType2D::Dynamic) return rb.body_;
  bool hasSolid = std::any_of(rb.colliders_.begin(), rb.colliders_.end(), [](const Collider2D* c) { return !c->isTrigger_; });
  if (trigger) {
    if (hasSolid) return rb.body_;
    // Triggers only (a projectile): the body becomes a stand-in that the world moves
    // itself, before the triggers are judged (see MoveProxies).
    if (!rb.standIn_) {
      rb.standIn_ = true;
      rb.standInPosition_ = FromB2(rb.body_->GetPosition());
      SetStandInAngle(rb, rb.body_->GetAngle());
      rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
      rb.angularVelocity_ = rb.body_->GetAngularVelocity();
      rb.body_->SetType(b2_dynamicBody);
      rb.body_->SetGravityScale(0);
      rb.body_->SetLinearVelocity(b2Vec2(0, 0));  // moved by MoveProxies, not by Box2D
      rb.body_->SetAngularVelocity(0);
    }
    return rb.body_;
  }
  if (rb.standIn_) {
    // A solid collider joins a triggers-only body: back to its own type, which Box2D moves.
    // The triggers stay with the body and take its pose as before.
    rb.standIn_ = false;
    rb.body_->SetTransform(ToB2(rb.standInPosition_), rb.standInAngle_);
    for (int slot : rb.colliderSlots_) (*trees_)[slot].host = rb.body_;
    rb.body_->SetType(ToB2(rb.bodyType_));
    if (rb.bodyType_ == RigidbodyType2D::Kinematic) {
      rb.body_->SetLinearVelocity(ToB2(rb.velocity_));
      rb.body_->SetAngularVelocity(rb.angularVelocity_);
    }
  }
  return rb.body_;
}

void PhysicsWorld::BuildCollider(Collider2D& c) {
  GameObject& o = c.gameObject();
  ColliderEntry& e = colliders_[size_t(c.slot_)];
  Rigidbody2D* rb = FindBodyFor(c);
  ShapeFrame frame = FrameFor(c, rb);
  ColliderShape shape;
  c.MakeShape(frame, shape);

  // Trigger boxes keep no skin: their contacts then follow the outline drawn by the
  // authors, up to the skin of the solid side.
  c.kind_ = c.kind();
  if (c.isTrigger_ && c.kind_ == ColliderKind::Box) shape.polygon.m_radius = 0;

  const Transform& t = o.transform();
  ColliderProxy proxy;
  proxy.collider = &c;
  proxy.body = rb;
  if (rb) {
    proxy.host = HostFor(*rb, c.isTrigger_);
    if (rb->standIn_) {
      proxy.host = nullptr;  // see StandInPose
      proxy.xf = StandInPose(*rb);
    }
  } else if (!c.isTrigger_) {
    // No body: a static collider. A solid one still needs a static Box2D body for the
    // bodies that bump into it.
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(t.position());
    def.angle = t.rotation() * kDegToRad;
    c.ownBody_ = world_->CreateBody(&def);
    proxy.host = c.ownBody_;
  } else {
    // A static trigger is only a shape in its place.
    proxy.xf.Set(ToB2(t.position()), t.rotation() * kDegToRad);
  }
  if (!c.isTrigger_) {
    box2dTouched_ = true;
    b2FixtureDef fd;
    fd.shape = shape.shape;
    fd.density = 0;  // mass comes from Rigidbody2D::mass, see ApplyMass
    fd.friction = 0.4f;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture_ = const_cast<b2Body*>(proxy.host)->CreateFixture(&fd);
  }
  proxy.shape = shape;
  proxy.outline = OutlineRadius(*shape.shape, c.kind_);
  proxy.kind = c.kind_;
  proxy.trigger = c.isTrigger_;
  proxy.id = c.id_;
  proxy.order = c.order_;
  trees_->Add(c.slot_, proxy, o.layer());

  c.body_ = rb;
  if (rb) {
    rb->colliders_.push_back(&c);
    rb->colliderSlots_.push_back(c.slot_);
    if (!rb->massDirty_) {
      rb->massDirty_ = true;
      massDirty_.push_back(rb);
    }
  }
  c.frame_ = frame;
  c.builtParent_ = o.parent();
  c.layer_ = o.layer();
  e.seen = NewestStamp(o);
  e.built = true;
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
  if (c.ownBody_ || c.fixture_) box2dTouched_ = true;
  if (c.ownBody_) {
    world_->DestroyBody(c.ownBody_);  // takes the fixtures with it
    c.ownBody_ = nullptr;
  } else if (c.fixture_) {
    c.fixture_->GetBody()->DestroyFixture(c.fixture_);
  }
  c.fixture_ = nullptr;
  if (c.slot_ >= 0) trees_->Remove(c.slot_);
  if (Rigidbody2D* rb = c.body_) {
    std::erase(rb->colliders_, &c);
    std::erase(rb->colliderSlots_, c.slot_);
    if (rb->index_ >= 0 && !rb->massDirty_) {
      rb->massDirty_ = true;
      massDirty_.push_back(rb);
    }
    c.body_ = nullptr;
  }
  if (c.slot_ >= 0) colliders_[size_t(c.slot_)].built = false;
}

void PhysicsWorld::Detach(Collider2D& c) {
  DestroyFixtures(c);
  if (!c.pending_) {
    c.pending_ = true;
    pendingColliders_.push_back(&c);
  }
}

void PhysicsWorld::Rebuild(Collider2D& c) {
  ++poseChanges_;
  DestroyFixtures(c);
  BuildCollider(c);
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
  if (!rb.body_ || rb.bodyType_ != RigidbodyType2D::Dynamic) return;
  // The authored mass is the body's mass; the solid shapes only say where its centre is
  // and how it spreads (inertia), as if made of one material.
  float shapeMass = 0, shapeInertia = 0;
  b2Vec2 moment(0, 0);
  for (const Collider2D* c : rb.colliders_) {
    if (c->isTrigger_ || !c->fixture_) continue;
    b2MassData md;
    MassOfOutline(*c->fixture_->GetShape(), c->kind_, md);
    shapeMass += md.mass;
    moment += md.mass * md.center;
    shapeInertia += md.I;
  }
  b2MassData data;
  data.mass = std::max(rb.mass_, 1e-4f);
  data.center.SetZero();
  data.I = 0;
  if (shapeMass > 0) {
    b2Vec2 center = (1.0f / shapeMass) * moment;
    float aboutCenter = shapeInertia - shapeMass * b2Dot(center, center);
    data.center = center;
    data.I = aboutCenter * (data.mass / shapeMass) + data.mass * b2Dot(center, center);
  }
  rb.body_->SetMassData(&data);
}

// ---- transforms <-> bodies --------------------------------------------------------------

void PhysicsWorld::PrepareQuery() {
  Flush();
  RefileLayers();
  SyncFromTransforms();
  Flush();  // masses of colliders rebuilt by the sync
}

void PhysicsWorld::PreparePair(const Collider2D& a, const Collider2D& b) {
  Flush();
  RefileLayers();
  if (!SyncOne(a) || !SyncOne(b)) SyncFromTransforms();
  Flush();
}

bool PhysicsWorld::SyncOne(const Collider2D& c) {
  if (c.slot_ < 0) return true;
  ColliderEntry& e = colliders_[size_t(c.slot_)];
  if (!e.built) return true;  // waits for a flush the world's lock put off
  if (e.object->parent() != c.builtParent_) return false;
  // The body first, as the whole sync does: a collider rebuilt below takes its pose.
  if (Rigidbody2D* rb = c.body_; rb && rb->index_ >= 0 && rb->body_) {
    BodyEntry& body = bodies_[size_t(rb->index_)];
    uint64_t stamp = NewestStamp(*body.object);
    if (stamp != body.seen) {
      Teleport(*rb);
      body.seen = stamp;
    }
  }
  if (uint64_t stamp = NewestStamp(*e.object); stamp != e.seen) ResyncCollider(e, stamp);
  return true;
}

void PhysicsWorld::RefileLayers() {
  if (GameObject::LayerChanges() == layerStamp_) return;
  layerStamp_ = GameObject::LayerChanges();
  for (ColliderEntry& e : colliders_)
    if (e.built && e.object->layer() != e.collider->layer_) Refilter(*e.collider);
}

bool PhysicsWorld::AnyTransformChangedSinceLastLook() {
  uint64_t now = Transform::LatestVersion();
  bool changed = now != probeStamp_;
  probeStamp_ = now;
  return changed;
}

void PhysicsWorld::SyncTransforms() { PrepareQuery(); }

void PhysicsWorld::SyncFromTransforms() {
  const uint64_t since = probeStamp_;
  if (!AnyTransformChangedSinceLastLook()) return;
  // Between two queries only a few objects have usually moved (a hit, an effect spawned):
  // look at those and what hangs below them rather than at every body and collider.
  if (probeStamp_ - since <= Transform::kTouchMemory && SyncTouched(since, probeStamp_)) {
    AnyTransformChangedSinceLastLook();  // the sync itself moves nothing: start counting here
    return;
  }
  for (BodyEntry& b : bodies_) {
    uint64_t stamp = NewestStamp(*b.object);
    if (stamp == b.seen) continue;
    Teleport(*b.rb);
    b.seen = stamp;
  }
  for (size_t i = 0; i < colliders_.size(); ++i) {
    ColliderEntry& e = colliders_[i];
    if (!e.built) continue;
    if (uint64_t stamp = NewestStamp(*e.object); stamp != e.seen) ResyncCollider(e, stamp);
  }
  AnyTransformChangedSinceLastLook();  // the scan itself moves nothing: start counting here
}

bool PhysicsWorld::SyncTouched(uint64_t since, uint64_t now) {
  touched_.clear();
  for (uint64_t stamp = since + 1; stamp <= now; ++stamp) {
    Transform* t = Transform::Touched(stamp);
    if (!t) return false;  // forgotten: only the whole scan is sure
    if (t->version() == stamp) touched_.push_back(&t->gameObject());  // else it comes again later
  }
  // What was brought up to date before the budget ran out is marked seen: the whole scan
  // that follows passes over it.
  syncBudget_ = bodies_.size() + colliderCount_ + 16;
  for (GameObject* o : touched_)
    if (!SyncBelow(*o)) return false;
  return true;
}

bool PhysicsWorld::SyncBelow(GameObject& o) {
  if (o.physicsBelow() == 0) return true;  // nothing registered here or below
  if (syncBudget_ == 0) return false;
  --syncBudget_;
  // The same tests as the whole scan, for the bodies and colliders of o and its children.
  for (const auto& owned : o.components()) {
    Component* comp = owned.get();
    if (auto* rb = detail::CastComponent<Rigidbody2D>(comp)) {
      if (rb->world_ != this || rb->index_ < 0 || !rb->body_) continue;
      BodyEntry& b = bodies_[size_t(rb->index_)];
      uint64_t stamp = NewestStamp(o);
      if (stamp == b.seen) continue;
      Teleport(*rb);
      b.seen = stamp;
    } else if (auto* c = detail::CastComponent<Collider2D>(comp)) {
      if (c->world_ != this || c->slot_ < 0) continue;
      ColliderEntry& e = colliders_[size_t(c->slot_)];
      if (!e.built) continue;
      if (uint64_t stamp = NewestStamp(o); stamp != e.seen) ResyncCollider(e, stamp);
    }
  }
  for (GameObject* child : o.transform().children())
    if (!SyncBelow(*child)) return false;
  return true;
}

void PhysicsWorld::ResyncCollider(ColliderEntry& e, uint64_t stamp) {
  Collider2D& c = *e.collider;
  // Re-parented: it may now belong to another body.
  if (c.gameObject().parent() != c.builtParent_ && FindBodyFor(c) != c.body_) return Rebuild(c);
  ShapeFrame frame = FrameFor(c, c.body_);
  if (!(frame == c.frame_)) return Rebuild(c);
  if (!c.body_) {
    // A static collider moved by code: its own pose (one that moves with a body is
    // refreshed with the body).
    const Transform& t = c.gameObject().transform();
    b2Vec2 p = ToB2(t.position());
    float angle = t.rotation() * kDegToRad;
    if (c.ownBody_) {
      c.ownBody_->SetTransform(p, angle);
      box2dTouched_ = true;
    }
    else (*trees_)[c.slot_].xf.Set(p, angle);
    trees_->Refresh(c.slot_);
    ++poseChanges_;
  }
  e.seen = stamp;
}

b2Transform PhysicsWorld::StandInPose(const Rigidbody2D& rb) {
  b2Transform xf;
  xf.p = ToB2(rb.standInPosition_);
  xf.q.s = rb.standInSin_;
  xf.q.c = rb.standInCos_;
  return xf;
}

namespace {
// std::bit_cast is missing from the browser build's standard library.
bool SameBits(float a, float b) {
  uint32_t x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}
}  // namespace

void PhysicsWorld::SetStandInAngle(Rigidbody2D& rb, float angle) {
  // Most stand-ins fly without turning: the sine and cosine only when the angle changed (the
  // same bits give the same b2Rot).
  if (SameBits(angle, rb.standInAngle_)) return;
  const b2Rot q(angle);
  rb.standInAngle_ = angle;
  rb.standInSin_ = q.s;
  rb.standInCos_ = q.c;
}

void PhysicsWorld::MoveStandIn(Rigidbody2D& rb, b2Vec2 p, float angle) {
  rb.standInPosition_ = FromB2(p);
  SetStandInAngle(rb, angle);
  const b2Transform xf = StandInPose(rb);
  for (int slot : rb.colliderSlots_) {
    (*trees_)[slot].xf = xf;
    trees_->Refresh(slot);
  }
}

void PhysicsWorld::Teleport(Rigidbody2D& rb) {
  if (!rb.colliderSlots_.empty()) ++poseChanges_;  // a bare body is in no query
  const Transform& t = rb.gameObject().transform();
  b2Vec2 p = ToB2(t.position());
  float angle = t.rotation() * kDegToRad;
  if (rb.standIn_) {
    MoveStandIn(rb, p, angle);
  } else {
    rb.body_->SetTransform(p, angle);  // keeps the velocity
    if (rb.body_->GetFixtureList()) box2dTouched_ = true;
    RefreshColliders(rb);
  }
  rb.writtenPosition_ = FromB2(p);
  rb.writtenAngle_ = angle;
}

void PhysicsWorld::RefreshColliders(const Rigidbody2D& rb) {
  for (int slot : rb.colliderSlots_) trees_->Refresh(slot);
}

// Trigger stand-ins carry nothing Box2D has to solve, and an awake body costs a Box2D
// island every step (about half a microsecond each). So they sleep, and a kinematic one
// moves here by its velocity, before its triggers are judged.
void PhysicsWorld::MoveProxies() {
  const float dt = scene().time().fixedDeltaTime;
  for (BodyEntry& b : bodies_) {
    Rigidbody2D& rb = *b.rb;
    if (!rb.standIn_) continue;
    if (rb.bodyType_ == RigidbodyType2D::Kinematic && (!(rb.velocity_ == Vec2{}) || rb.angularVelocity_ != 0))
      MoveStandIn(rb, ToB2(rb.standInPosition_) + dt * ToB2(rb.velocity_), rb.standInAngle_ + dt * rb.angularVelocity_);
    rb.body_->SetAwake(false);
  }
}

// A dynamic body that the step would leave exactly as it is (no velocity, no force, no
// gravity on it, no solid collider to meet anything: a walker moved by code) still costs
// Box2D an island and its timers every step. Such a body sleeps through the step instead,
// which leaves it just the same, and wakes as soon as any of that changes: Box2D itself
// wakes it for a velocity or a force, and this wakes it for gravity or a collider.
bool PhysicsWorld::RestIdleBodies(float dt) {
  const b2Vec2 g = world_->GetGravity();
  const bool weightless = g.x == 0 && g.y == 0;
  bool anyAwake = false;
  drifting_.clear();
  for (BodyEntry& b : bodies_) {
    Rigidbody2D& rb = *b.rb;
    if (!rb.body_) continue;
    b2Body& body = *rb.body_;
    if (rb.bodyType_ == RigidbodyType2D::Dynamic) {
      const b2Vec2 v = body.GetLinearVelocity();
      const bool bare = !rb.forced_ && !body.GetFixtureList();
      bool idle = bare && (weightless || body.GetGravityScale() == 0) && v.x == 0 && v.y == 0 &&
                  body.GetAngularVelocity() == 0;
      rb.forced_ = false;  // applied in this step
      if (!idle && bare && Drift(body, dt)) idle = true;  // moved here instead, see MoveDrifting
      if (idle == body.IsAwake()) body.SetAwake(!idle);
    }
    anyAwake = anyAwake || body.IsAwake();
  }
  return anyAwake;
}

// A dynamic body without a solid collider, pushed or lifted (a knocked-back walker), is alone
// in its Box2D island: the step only integrates its velocity, drag and gravity. Box2D solves
// each such island apart, with its timers, at several times the cost of doing the same here.
// So the world takes the same steps itself, with Box2D's operations in Box2D's order (the
// tests hold it to Box2D bit for bit), while the body sleeps through Box2D's step. It is put
// into the body afterwards through SetTransform, which places a body exactly where Box2D's
// own step would when its centre is its origin and lies off both axes (at exactly zero the
// sign of the zero could differ): a body that is not like that is left to Box2D.
bool PhysicsWorld::Drift(const b2Body& body, float h) {
  const b2Vec2 center = body.GetLocalCenter();
  if (center.x != 0 || center.y != 0 || body.GetInertia() != 0 || body.GetMass() <= 0) return false;
  // b2Island::Solve, for one dynamic body with no force, torque or inverse inertia on it.
  b2Vec2 c = body.GetWorldCenter();
  float a = body.GetAngle();
  b2Vec2 v = body.GetLinearVelocity();
  float w = body.GetAngularVelocity();
  const float mass = body.GetMass();
  const float invMass = 1.0f / mass;
  const float invI = 0.0f, torque = 0.0f;
  v += h * invMass * (body.GetGravityScale() * mass * world_->GetGravity() + b2Vec2(0.0f, 0.0f));
  w += h * invI * torque;
  v *= 1.0f / (1.0f + h * body.GetLinearDamping());
  w *= 1.0f / (1.0f + h * body.GetAngularDamping());
  const b2Vec2 translation = h * v;
  if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
    float ratio = b2_maxTranslation / translation.Length();
    v *= ratio;
  }
  const float rotation = h * w;
  if (rotation * rotation > b2_maxRotationSquared) {
    float ratio = b2_maxRotation / b2Abs(rotation);
    w *= ratio;
  }
  c += h * v;
  a += h * w;
  if (c.x == 0 || c.y == 0) return false;
  drifting_.push_back({const_cast<b2Body*>(&body), FromB2(c), a, FromB2(v), w});
  return true;
}

void PhysicsWorld::MoveDrifting() {
  for (const Drifting& d : drifting_) {
    d.body->SetTransform(ToB2(d.position), d.angle);
    d.body->SetLinearVelocity(ToB2(d.velocity));  // wakes it again; the next step decides anew
    d.body->SetAngularVelocity(d.angularVelocity);
  }
  drifting_.clear();
}

bool PhysicsWorld::Box2DHasWork(bool anyAwake, float dt) const {
  // With every body asleep, no contact and nothing moved or made in its broadphase, a Box2D
  // step changes nothing but its timers: a battle of trigger colliders alone is that. A
  // change of the step's length runs it, so that its record of the last one stays true.
  return anyAwake || box2dTouched_ || world_->GetContactCount() > 0 || dt != box2dSteppedDt_;
}

void PhysicsWorld::WriteTransforms() {
  for (BodyEntry& b : bodies_) {
    Rigidbody2D& rb = *b.rb;
    if (rb.bodyType_ == RigidbodyType2D::Static) continue;
    Vec2 position = rb.standIn_ ? rb.standInPosition_ : FromB2(rb.body_->GetPosition());
    float angle = rb.standIn_ ? rb.standInAngle_ : rb.body_->GetAngle();
    bool moved = !(position == rb.writtenPosition_);
    bool turned = angle != rb.writtenAngle_;
    if (!moved && !turned) continue;
    Transform& t = b.object->transform();
    if (moved) t.SetPosition(position);
    if (turned) t.SetRotation(angle * kRadToDeg);
    rb.writtenPosition_ = position;
    rb.writtenAngle_ = angle;
    // These stamps come from the body itself, not from code: nothing to sync back.
    b.seen = NewestStamp(*b.object);
    for (Collider2D* c : rb.colliders_) {
      colliders_[size_t(c->slot_)].seen = NewestStamp(c->gameObject());
      // A stand-in's proxies took its pose when it moved (MoveStandIn); a body's follow it now.
      if (!rb.standIn_) trees_->Refresh(c->slot_);
    }
  }
}

// ---- the step ---------------------------------------------------------------------------

void PhysicsWorld::FixedStep() {
  ++colliderChanges_;
  PrepareQuery();
  MoveProxies();
  CollectTriggers();  // where the bodies stand as the step begins, as Box2D judges contacts
  const float dt = scene().time().fixedDeltaTime;
  const bool anyAwake = RestIdleBodies(dt);
  if (Box2DHasWork(anyAwake, dt)) {
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    box2dTouched_ = false;
    box2dSteppedDt_ = dt;
  }
  MoveDrifting();
  WriteTransforms();
  DispatchTriggers();
}

void PhysicsWorld::CollectTriggers() {
  triggers_.Begin();
  if (oneByOne_) trees_->CollectTouchingOneByOne(layers_, triggers_);
  else trees_->CollectTouching(layers_, triggers_);
  triggers_.Finish();
}

bool PhysicsWorld::Alive(const TriggerSide& side) const {
  return side.slot >= 0 && size_t(side.slot) < colliders_.size() && colliders_[size_t(side.slot)].id == side.id;
}

void PhysicsWorld::DispatchTriggers() {
  // Callbacks may disable, deactivate or destroy either side, or anything else: every
  // delivery first checks that both colliders are still registered.
  for (const TriggerChange& change : triggers_.changes()) {
    if (!Alive(change.pair.a) || !Alive(change.pair.b)) continue;
    // Most contacts of a crowd (a walker staying in a shot's reach) are heard by no one.
    const uint32_t wanted = CallbackOf(change.event);
    if (Hears(change.pair.a, wanted)) Deliver(change.event, change.pair.a, change.pair.b);
    if (Alive(change.pair.a) && Alive(change.pair.b) && Hears(change.pair.b, wanted))
      Deliver(change.event, change.pair.b, change.pair.a);
  }
}

uint32_t PhysicsWorld::CallbackOf(TriggerEvent event) {
  return event == TriggerEvent::Enter  ? kCallbackTriggerEnter
         : event == TriggerEvent::Stay ? kCallbackTriggerStay
                                       : kCallbackTriggerExit;
}

bool PhysicsWorld::Hears(const TriggerSide& receiver, uint32_t wanted) const {
  // Where Deliver would look: the collider's object, then its body's.
  const Collider2D& self = *colliders_[size_t(receiver.slot)].collider;
  if (self.gameObject().componentCallbacks() & wanted) return true;
  return self.body_ && (self.body_->gameObject().componentCallbacks() & wanted) != 0;
}

void PhysicsWorld::Deliver(TriggerEvent event, const TriggerSide& receiver, const TriggerSide& other) {
  // The collider's own object hears of it, and the body's object when the body sits on a
  // parent (an enemy's controller learns of contacts of its body's capsule).
  if (!Alive(receiver) || !Alive(other)) return;
  // Most components have no trigger callbacks (a crowd touches hundreds of triggers a step):
  // those are passed over without a call.
  const uint32_t wanted = CallbackOf(event);
  for (int target = 0; target < 2; ++target) {
    for (size_t i = 0;; ++i) {
      // Re-read every time: the last callback may have changed anything.
      Collider2D& self = *colliders_[size_t(receiver.slot)].collider;
      GameObject* object = &self.gameObject();
      if (target == 1) {
        if (!self.body_ || &self.body_->gameObject() == object) break;
        object = &self.body_->gameObject();
      }
      if (i >= object->components().size()) break;
      if (!(object->componentCallbacks() & wanted)) break;  // no part of it would hear this
      Component& c = *object->components()[i];
      if (!(c.typeInfo().callbacks & wanted)) continue;
      if (!c.enabled() || !object->activeInHierarchy()) continue;
      Collider2D& with = *colliders_[size_t(other.slot)].collider;
      switch (event) {
        case TriggerEvent::Enter: GuardedCall(c, "OnTriggerEnter2D", [&] { c.OnTriggerEnter2D(with); }); break;
        case TriggerEvent::Stay: GuardedCall(c, "OnTriggerStay2D", [&] { c.OnTriggerStay2D(with); }); break;
        case TriggerEvent::Exit: GuardedCall(c, "OnTriggerExit2D", [&] { c.OnTriggerExit2D(with); }); break;
      }
      if (!Alive(receiver) || !Alive(other)) return;
    }
  }
}

}  // namespace engine
