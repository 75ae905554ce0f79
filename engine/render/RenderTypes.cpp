/*
 * Adds three component types and one data asset type to the registry, each under a fixed string
 * that does not follow a rename of the C++ class.
 */
#include "engine/render/RenderTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderTypes() {
  TypeRegistry& r = TypeRegistry::Get();
  r.RegisterComponent<SpriteRenderer>("SpriteRenderer");
  r.RegisterComponent<Camera>("Camera");
  r.RegisterComponent<Animator>("Animator");
  r.RegisterDataAsset<AnimatorController>("AnimatorController");
}

}  // namespace engine
