#pragma once
// Sounds: one volume group of sound sources (music, gameplay or menu). The sound settings turn
// a whole group up or down at once.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace Kestrow::Sound {

struct Sounds {
  std::vector<engine::Handle<engine::AudioSource>> sounds;

  static void DeclareFields(engine::Fields<Sounds>& f) { f.Add("sounds", &Sounds::sounds); }
};

}  // namespace Kestrow::Sound
