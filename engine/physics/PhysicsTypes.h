#pragma once
namespace engine {
// Registers the physics components for content: "Rigidbody2D", "BoxCollider2D",
// "CircleCollider2D", "CapsuleCollider2D". Safe to call more than once.
void RegisterPhysicsTypes();
}  // namespace engine
