#pragma once
// What the physics queries hand back: the collider that was hit, what kind of shape it is,
// and the object that carries it. Results are plain pointers valid for the calling code
// only: keep a Handle if a hit must outlive the call.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;

enum class ColliderKind : uint8_t { Box, Circle, Capsule };

// Every layer: the default mask of queries.
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

struct ColliderHit {
  Collider2D* collider = nullptr;
  ColliderKind kind = ColliderKind::Box;
  GameObject* owner = nullptr;  // the collider's own object (collider->gameObject())
};

struct RaycastHit2D : ColliderHit {
  Vec2 point;           // world units; the ray's origin when it starts inside the collider
  Vec2 normal;          // surface normal at the hit; zero when the ray starts inside
  float distance = 0;   // world units from the origin
};

}  // namespace engine
