#pragma once
namespace engine {
// Registers every component type the engine offers to content ("SpriteRenderer",
// "BoxCollider2D", ...). Safe to call more than once.
void RegisterEngineTypes();
}
