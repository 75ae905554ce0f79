#include "game/Control/DestroyAfterEffect.h"

#include "engine/core/Scene.h"

namespace Kestrow::Control {

// A template that insists on its own lifetime wins over whatever its creator wrote.
void DestroyAfterEffect::Start() {
  if (useConstantTime) lifetime = constantLifetime;
}

void DestroyAfterEffect::Update() {
  elapsed_ += time().deltaTime;
  if (elapsed_ > lifetime) scene().Destroy(gameObject());
}

}  // namespace Kestrow::Control
