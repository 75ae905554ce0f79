/*
 * Enters a rigid body and three collider classes in the shared TypeRegistry. The names are
 * separate strings, so renaming a class leaves its registered name unchanged.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void RegisterPhysicsTypes() {
  TypeRegistry& r = TypeRegistry::Get();
  r.RegisterComponent<Rigidbody2D>("Rigidbody2D");
  r.RegisterComponent<BoxCollider2D>("BoxCollider2D");
  r.RegisterComponent<CircleCollider2D>("CircleCollider2D");
  r.RegisterComponent<CapsuleCollider2D>("CapsuleCollider2D");
}

}  // namespace engine
