#pragma once
// AudioManager: the registry of the game's shared sounds; panels and controllers take their
// common sounds from here when they are created. So far only the victory flame.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace Kestrow::Sound {

class AudioManager : public engine::Component {
 public:
  engine::Handle<engine::AudioSource> flameSound;

  static void DeclareFields(engine::Fields<AudioManager>& f) { f.Add("flameSound", &AudioManager::flameSound); }
};

}  // namespace Kestrow::Sound
