/*
 * Keeps the process-wide default mixer, which an AudioSystem reads once at construction; later
 * SetDefaultMixer calls don't reach existing systems.
 */
#include "engine/audio/AudioSystem.h"

namespace engine {

namespace {
Mixer*& Default() {
  static Mixer* mixer = nullptr;
  return mixer;
}
}  // namespace

void SetDefaultMixer(Mixer* mixer) { Default() = mixer; }
Mixer* DefaultMixer() { return Default(); }

AudioSystem::AudioSystem(Scene& scene) : SceneSystem(scene), mixer_(Default()) {}

}  // namespace engine
