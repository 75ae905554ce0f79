#pragma once
// EffectSymbolController: up to four status icons over a unit (slowed, frozen, poisoned ...).
// Each icon is a sprite on its own object, kept inactive until it is shown; a shown icon
// hides itself when its time is up, which frees its slot for the next effect.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"

namespace Kestrow::Control {

class EffectSymbolController : public engine::Component {
 public:
  engine::Handle<engine::SpriteRenderer> firstEffect;
  engine::Handle<engine::SpriteRenderer> secondEffect;
  engine::Handle<engine::SpriteRenderer> thirdEffect;
  engine::Handle<engine::SpriteRenderer> fourthEffect;

  static void DeclareFields(engine::Fields<EffectSymbolController>& f) {
    f.Add("firstEffect", &EffectSymbolController::firstEffect);
    f.Add("secondEffect", &EffectSymbolController::secondEffect);
    f.Add("thirdEffect", &EffectSymbolController::thirdEffect);
    f.Add("fourthEffect", &EffectSymbolController::fourthEffect);
  }

  // Shows `effectIcon` (a sprite under assets/sprites/) for `effectTime` seconds of game
  // time in the first free slot. Nothing happens without an icon or a free slot.
  void AddEffect(const std::string& effectIcon, float effectTime);

 private:
  engine::Routine ShowIcon(engine::Handle<engine::SpriteRenderer> icon, float effectTime);
};

}  // namespace Kestrow::Control
