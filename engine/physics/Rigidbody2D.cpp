#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
  // Destroyed while still registered, the component would leave a dangling pointer in the world's
  // body list.
  if (world_) world_->Unregister(*this);
}

void Rigidbody2D::DeclareFields(Fields<Rigidbody2D>& f) {
  f.Add("bodyType", &Rigidbody2D::bodyType_);
  f.Add("mass", &Rigidbody2D::mass_);
  f.Add("linearDrag", &Rigidbody2D::linearDrag_);
  f.Add("angularDrag", &Rigidbody2D::angularDrag_);
  f.Add("gravityScale", &Rigidbody2D::gravityScale_);
  f.Add("freezeRotation", &Rigidbody2D::freezeRotation_);
}

void Rigidbody2D::OnEnable() { scene().System<PhysicsWorld>().Register(*this); }

void Rigidbody2D::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (bodyType_ == type) return;
  bodyType_ = type;
  if (world_) world_->MarkBodyDirty(*this);
}

void Rigidbody2D::SetMass(float kilograms) {
  mass_ = kilograms;
  // The flag queues the body once, however often the mass is set while it waits.
  if (world_ && body_ && !massDirty_) {
    massDirty_ = true;
    world_->massDirty_.push_back(this);
  }
}

void Rigidbody2D::SetLinearDrag(float drag) {
  linearDrag_ = drag;
  if (body_ && !standIn_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (body_ && !standIn_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_ && !standIn_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (!body_) return;
  body_->SetFixedRotation(freeze);  // Box2D recomputes the mass here: put ours back
  world_->ApplyMass(*this);
}

Vec2 Rigidbody2D::velocity() const { return body_ && !standIn_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 unitsPerSecond) {
  velocity_ = unitsPerSecond;
  if (bodyType_ == RigidbodyType2D::Static) return;  // its stand-in must not drift
  if (body_ && !standIn_) body_->SetLinearVelocity(ToB2(unitsPerSecond));
}

float Rigidbody2D::angularVelocity() const {
  // Both sources hold radians per second: 1.5708 reads as about 90 degrees.
  return (body_ && !standIn_ ? body_->GetAngularVelocity() : angularVelocity_) * kRadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond * kDegToRad;
  if (bodyType_ == RigidbodyType2D::Static) return;
  if (body_ && !standIn_) body_->SetAngularVelocity(angularVelocity_);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!world_) return;
  world_->Flush();  // a body cloned this frame exists from here on, with its mass
  if (!body_ || bodyType_ != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Impulse) {
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  } else {
    // Box2D only sums forces until its step: 4 on mass 2 adds 4 / 2 * 0.02 = 0.04 to the velocity
    // before drag, where an impulse of 4 adds 2 at once.
    body_->ApplyForceToCenter(ToB2(force), true);
    forced_ = true;
  }
}

Vec2 Rigidbody2D::position() const {
  // With a body, a move made by code shows here only after the next sync.
  if (!body_) return transform().position();
  return standIn_ ? standInPosition_ : FromB2(body_->GetPosition());
}

}  // namespace engine
