/*
 * Starts a copy of the sound and may book its timed removal; the finished callback is ignored, so
 * this effect never reports a use as over.
 */
#include "game/Ability/SoundEffect.h"

#include "engine/core/Scene.h"
#include "game/Ability/AbilityStats.h"
#include "game/Sound/RemoveWhenSilent.h"

namespace Kestrow::Ability {

void SoundEffect::StartEffect(AbilityDataPtr data, std::function<void()>) {
  if (!sound) return;
  engine::GameObject& instance = Sound::PlayOneShotCopy(data->scene(), *sound, volume);
  if (destroyAfterEffect) data->scene().Destroy(instance, CurrentEffectTimeOf(data->GetUser()));
}

}  // namespace Kestrow::Ability
