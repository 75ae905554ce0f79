/*
 * Ties a collider to its PhysicsWorld: enabling registers it, disabling or destruction unregisters
 * it, and while `world_` is null setters only store their value and both overlap tests answer
 * false.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider2D::~Collider2D() {
  if (world_) world_->Unregister(*this);
}

void Collider2D::DeclareFields(Fields<Collider2D>& f) {
  f.Add("isTrigger", &Collider2D::isTrigger_);
  f.Add("offset", &Collider2D::offset_);
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
  // Stored without an equality test, so even an unchanged offset marks the shape dirty.
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::ShapeChanged() {
  if (world_) world_->MarkShapeDirty(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // `body_` holds only while the fixtures are built, so pending work is flushed before it is read.
  if (world_) world_->Flush();
  return body_;
}

bool Collider2D::IsTouching(const Collider2D& other) const { return world_ && world_->IsTouching(*this, other); }

bool Collider2D::OverlapPoint(Vec2 worldPoint) const { return world_ && world_->Contains(*this, worldPoint); }

void Collider2D::OnEnable() { scene().System<PhysicsWorld>().Register(*this); }

void Collider2D::OnDisable() {
  if (world_) world_->Unregister(*this);
}

}  // namespace engine
