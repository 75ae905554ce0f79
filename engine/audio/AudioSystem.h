#pragma once
// The scene's audio service: which Mixer its sound sources play through. A new scene uses
// the default mixer the app installed at start-up (SetDefaultMixer), or a SilentMixer when
// there is none. A mixer must outlive every scene that plays through it.
#include "engine/audio/Mixer.h"
#include "engine/core/SceneSystem.h"

namespace engine {

// The mixer new scenes play through (null: silent).
void SetDefaultMixer(Mixer* mixer);
Mixer* DefaultMixer();

class AudioSystem : public SceneSystem {
 public:
  explicit AudioSystem(Scene& scene);

  // Sources that are playing keep their voice on the mixer they started on.
  void SetMixer(Mixer* mixer) { mixer_ = mixer; }
  Mixer& mixer() { return mixer_ ? *mixer_ : silent_; }

 private:
  Mixer* mixer_;
  SilentMixer silent_;
};

}  // namespace engine
