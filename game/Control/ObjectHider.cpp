/*
 * Start subscribes to the FallingObject beside it only if that and the part to hide both exist,
 * logging a warning otherwise; the event then deactivates the part.
 */
#include "game/Control/ObjectHider.h"

#include "engine/core/Log.h"
#include "game/Ability/FallingObject.h"

namespace Kestrow::Control {

void ObjectHider::Validate(std::vector<std::string>& problems) const {
  if (!gameObject().GetComponent<Ability::FallingObject>()) problems.push_back("needs a FallingObject on the same object");
  if (!objectToHide) problems.push_back("objectToHide is not set");
}

void ObjectHider::Start() {
  auto* falling = GetComponent<Ability::FallingObject>();
  if (!falling) {
    engine::LogWarning("ObjectHider on '", gameObject().name(), "': no FallingObject to listen to");
    return;
  }
  if (!objectToHide) {
    engine::LogWarning("ObjectHider on '", gameObject().name(), "': nothing to hide");
    return;
  }
  falling->arrowStucked.Subscribe(*this, [this] { Hide(); });
}

void ObjectHider::Hide() {
  // The part can be destroyed between Start's check and the event, so the handle is resolved again
  // here.
  if (engine::GameObject* part = objectToHide.get()) part->SetActive(false);
}

}  // namespace Kestrow::Control
