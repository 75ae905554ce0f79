/*
 * Start launches one routine that sets the sprite's sorting layer, waits layerTime seconds and
 * sets it again; without a sprite it ends at once.
 */
#include "game/Control/LayerController.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Wait.h"

namespace Kestrow::Control {

void LayerController::Start() { StartRoutine(ChangeLayer()); }

engine::Routine LayerController::ChangeLayer() {
  engine::Handle<engine::SpriteRenderer> sprite = GetComponent<engine::SpriteRenderer>();
  if (!sprite) co_return;
  sprite->SetSortingLayer("Enemy", -1);
  co_await engine::WaitSeconds(layerTime);
  // The sprite may have been destroyed during the wait, so the handle is tested again.
  if (sprite) sprite->SetSortingLayer("Projectile", 0);
}

}  // namespace Kestrow::Control
