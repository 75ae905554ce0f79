/*
 * Makes the two sound components known to the type registry under fixed text names, separate from
 * their C++ class names.
 */
#include "game/Sound/SoundTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Sound/AudioManager.h"
#include "game/Sound/RemoveWhenSilent.h"

namespace Kestrow::Sound {

void RegisterSoundTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.RegisterComponent<AudioManager>("Kestrow.Sound.AudioManager");
  r.RegisterComponent<RemoveWhenSilent>("Kestrow.Sound.RemoveWhenSilent");
}

}  // namespace Kestrow::Sound
