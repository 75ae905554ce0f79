/*
 * Start hooks the object's Projectile, and from then on each startEffect event plays the sound at
 * the place the object has at that moment. Without a Projectile it logs a warning and stays
 * silent.
 */
#include "game/Control/HitSoundEffect.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Combat/Projectile.h"
#include "game/Sound/RemoveWhenSilent.h"

namespace Kestrow::Control {

void HitSoundEffect::Validate(std::vector<std::string>& problems) const {
  if (!gameObject().GetComponent<Combat::Projectile>()) problems.push_back("needs a Projectile on the same object");
}

void HitSoundEffect::Start() {
  auto* projectile = GetComponent<Combat::Projectile>();
  if (!projectile) {
    engine::LogWarning("HitSoundEffect on '", gameObject().name(), "': no Projectile to listen to");
    return;
  }
  projectile->startEffect.Subscribe(*this, [this] { PlayHitSound(); });
}

void HitSoundEffect::PlayHitSound() {
  // An unset or vanished template makes the hit silent instead of being dereferenced.
  if (hitSound) Sound::PlayOneShot(scene(), *hitSound, volumeRate, transform().position());
}

}  // namespace Kestrow::Control
