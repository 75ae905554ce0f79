/*
 * Makes the render, UI, audio and physics types known to content, once per process.
 */
#include "engine/assets/EngineTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes() {
  static bool done = false;
  if (done) return;
  // Set before registering, so a nested call returns at once.
  done = true;
  RegisterRenderTypes();
  RegisterUiTypes();
  RegisterAudioTypes();
  RegisterPhysicsTypes();
}

}  // namespace engine
