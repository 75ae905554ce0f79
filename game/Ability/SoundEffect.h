#pragma once
// SoundEffect: plays a sound for the use: a copy of the `sound` template, its volume scaled
// by `volume`. The copy removes itself when it has finished playing; with
// `destroyAfterEffect` it is cut off at the end of the user's effect time already.
#include "engine/core/GameObject.h"
#include "game/Ability/EffectStrategy.h"

namespace Kestrow::Ability {

class SoundEffect : public EffectStrategy {
 public:
  engine::Handle<engine::GameObject> sound;  // template with an AudioSource
  float volume = 1;
  bool destroyAfterEffect = false;

  static void DeclareFields(engine::Fields<SoundEffect>& f) {
    f.Add("sound", &SoundEffect::sound);
    f.Add("volume", &SoundEffect::volume);
    f.Add("destroyAfterEffect", &SoundEffect::destroyAfterEffect);
  }

  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;
};

}  // namespace Kestrow::Ability
