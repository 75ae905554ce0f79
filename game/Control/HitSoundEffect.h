#pragma once
// HitSoundEffect: plays the hit sound of the projectile on the same object whenever it hits,
// at `volumeRate` of the sound's own volume. The sounds are played from the scene's pool of
// one-shot copies, so hits clone none once the pool holds a silent copy.
#include "engine/core/GameObject.h"

namespace Kestrow::Combat {
class Projectile;
}

namespace Kestrow::Control {

class HitSoundEffect : public engine::Component {
 public:
  engine::Handle<engine::GameObject> hitSound;  // template with an AudioSource
  float volumeRate = 0.45f;

  static void DeclareFields(engine::Fields<HitSoundEffect>& f) {
    f.Add("hitSound", &HitSoundEffect::hitSound);
    f.Add("volumeRate", &HitSoundEffect::volumeRate);
  }

  void Validate(std::vector<std::string>& problems) const override;
  void Start() override;

 private:
  void PlayHitSound();
};

}  // namespace Kestrow::Control
