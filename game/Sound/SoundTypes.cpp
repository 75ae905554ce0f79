#include "game/Sound/SoundTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Sound/AudioManager.h"

namespace Kestrow::Sound {

void RegisterSoundTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.RegisterComponent<AudioManager>("Kestrow.Sound.AudioManager");
}

}  // namespace Kestrow::Sound
