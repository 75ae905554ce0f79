/*
 * Gives each new effect the first inactive icon of the four and runs a timer that switches that
 * icon off again.
 */
#include "game/Control/EffectSymbolController.h"

#include "engine/routine/Wait.h"

namespace Kestrow::Control {

void EffectSymbolController::AddEffect(const std::string& effectIcon, float effectTime) {
  if (effectIcon.empty()) return;
  for (engine::SpriteRenderer* icon : {firstEffect.get(), secondEffect.get(), thirdEffect.get(), fourthEffect.get()}) {
    if (!icon || icon->gameObject().activeSelf()) continue;
    icon->sprite = effectIcon;
    StartRoutine(ShowIcon(icon, effectTime));
    return;
  }
}

engine::Routine EffectSymbolController::ShowIcon(engine::Handle<engine::SpriteRenderer> icon, float effectTime) {
  icon->gameObject().SetActive(true);
  co_await engine::WaitSeconds(effectTime);
  // The icon may be destroyed during the wait, so the handle is tested again before use.
  if (icon) icon->gameObject().SetActive(false);
}

}  // namespace Kestrow::Control
