#pragma once
// Collider2D: the shared part of box, circle and capsule colliders. A collider moves with
// the nearest Rigidbody2D on its object or a parent; with none it is static and follows
// its object's transform when code moves it. Sizes and offsets are in the object's local
// units and scale with it (a negative scale mirrors the offset).
//
// A trigger collider reports contacts instead of colliding: the components of its object
// (and of the body's object, when the body sits on a parent) get OnTriggerEnter2D on the
// first physics step of the contact, OnTriggerStay2D on every later step and
// OnTriggerExit2D when the two separate. Triggers meet when at least one side moves (has
// a dynamic or kinematic body); two static colliders never do. Disabling, deactivating or
// destroying either collider ends its contacts at once and silently: no callback ever
// receives a collider that is going away. Only enabled components of active objects are
// called. Each step delivers exits, then enters, then stays, each in the order the
// colliders were enabled.
//
// Contacts and touching tests use Box2D's geometry: circles, capsules and trigger boxes
// are exact, a solid box keeps Box2D's 0.01 skin, so a trigger meets a solid box up to
// 0.01 units before the outlines touch. Queries (PhysicsWorld) are exact.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderHit.h"
#include "engine/physics/ShapeFrame.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
struct ColliderShape;

class Collider2D : public Component {
 public:
  ~Collider2D() override;
  static void DeclareFields(Fields<Collider2D>& f);

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  virtual ColliderKind kind() const = 0;

  // The body this collider moves with; null for a static collider or one not enabled.
  Rigidbody2D* attachedRigidbody() const;
  // Whether the two colliders overlap now, under the same rules as trigger contacts
  // (layers that meet, at least one side moving, enabled colliders only).
  bool IsTouching(const Collider2D& other) const;
  // Whether the world point lies inside this collider (exact geometry).
  bool OverlapPoint(Vec2 worldPoint) const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The collider's Box2D shape, placed in its body's space through `frame`.
  virtual void MakeShape(const ShapeFrame& frame, ColliderShape& out) const = 0;
  // A field the shapes depend on changed: rebuild them before the next step or query.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;

  // Authored.
  bool isTrigger_ = false;
  Vec2 offset_;

  // Runtime, owned by the PhysicsWorld.
  PhysicsWorld* world_ = nullptr;
  Rigidbody2D* body_ = nullptr;   // attached body while built
  b2Body* ownBody_ = nullptr;     // the static body of a solid collider when body_ is null
  b2Fixture* fixture_ = nullptr;  // solid colliders only: Box2D never sees a trigger
  ColliderKind kind_ = ColliderKind::Box;  // kind() of the built fixture, read in hot loops
  int slot_ = -1;                 // in the world's collider table; -1 when not registered
  bool pending_ = false;          // registered, fixtures not yet built
  GameObject* builtParent_ = nullptr;  // the object's parent when the fixtures were built
  ShapeFrame frame_;              // where the fixtures were placed
  int layer_ = 0;                 // the object's layer the fixtures were filtered with
  uint64_t order_ = 0;            // creation order of the object, then component index
  uint64_t id_ = 0;               // unique per registration
};

}  // namespace engine
