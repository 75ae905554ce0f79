#pragma once
// Rigidbody2D: puts its object under physics. The object's colliders, and those of its
// children that have no nearer body, move with it.
//   Dynamic    moved by gravity (times gravityScale), velocity, forces and contacts
//   Kinematic  moved only by its velocity or by code; pushes dynamic bodies, never pushed
//   Static     never moves by itself; code may still move its object
// After every physics step the body writes its position and rotation into the object's
// transform; moving the object from code (or re-parenting it) moves the body before the
// next step or query, keeping its velocity.
//
// Units: world units, seconds, degrees for rotations. Drag is Box2D's linear damping:
// each step v <- v / (1 + dt * linearDrag).
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D : uint8_t { Dynamic, Kinematic, Static };
enum class ForceMode2D : uint8_t { Force, Impulse };

template <>
struct EnumTraits<RigidbodyType2D> {
  static constexpr std::pair<std::string_view, RigidbodyType2D> values[] = {
      {"Dynamic", RigidbodyType2D::Dynamic}, {"Kinematic", RigidbodyType2D::Kinematic}, {"Static", RigidbodyType2D::Static}};
};

class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;
  static void DeclareFields(Fields<Rigidbody2D>& f);

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  // Kilograms; the shape of the colliders only decides the centre of mass and inertia.
  float mass() const { return mass_; }
  void SetMass(float kilograms);
  float linearDrag() const { return linearDrag_; }
  void SetLinearDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);

  // Units per second. Kept while the object is inactive and applied when it comes back.
  Vec2 velocity() const;
  void SetVelocity(Vec2 unitsPerSecond);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);

  // Force: newtons over the next step. Impulse: an instant change of momentum
  // (velocity += impulse / mass). Only dynamic bodies react; ignored while inactive.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

  // The body's own position (world units), which the transform shows after each step.
  Vec2 position() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;

  // Authored.
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  float gravityScale_ = 1;
  bool freezeRotation_ = false;

  // Runtime, owned by the PhysicsWorld.
  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  // A kinematic or static body with only triggers is a sleeping dynamic Box2D body that
  // the world moves itself, before its triggers are judged, as a kinematic body would move
  // (standIn_; its velocity then lives in velocity_). A shot flying by its velocity thus
  // meets what it reaches in the same step. See PhysicsWorld::MoveProxies. A stand-in's
  // pose lives here and in its colliders' proxies, not in Box2D: moving it by code or by its
  // velocity touches no Box2D body.
  bool standIn_ = false;
  Vec2 standInPosition_;
  float standInAngle_ = 0;  // radians
  // Its b2Rot, worked out once per angle (PhysicsWorld::SetStandInAngle); b2Rot(0) to begin.
  float standInSin_ = 0, standInCos_ = 1;
  std::vector<Collider2D*> colliders_;
  std::vector<int> colliderSlots_;  // theirs, in the same order: refreshed at every move
  Vec2 velocity_;
  float angularVelocity_ = 0;  // radians per second while no body exists
  int index_ = -1;             // in the world's body list; -1 when not registered
  bool pending_ = false;       // registered, body not yet built
  bool massDirty_ = false;
  bool forced_ = false;        // a force waits for the next step (see PhysicsWorld::RestIdleBodies)
  float writtenAngle_ = 0;     // body pose last written into the transform
  Vec2 writtenPosition_;
};

}  // namespace engine
