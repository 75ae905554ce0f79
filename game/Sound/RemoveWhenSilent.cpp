#include "game/Sound/RemoveWhenSilent.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"

namespace Kestrow::Sound {

void RemoveWhenSilent::Update() {
  // Checked from the first frame after creation: the source started (or failed to start) in
  // its OnEnable, so "not playing" here means finished, stopped or never audible.
  auto* source = gameObject().GetComponent<engine::AudioSource>();
  if (source && (source->loop || source->isPlaying())) return;
  scene().Destroy(gameObject());
}

engine::GameObject& PlayOneShotCopy(engine::Scene& scene, const engine::GameObject& sound, float volumeFactor,
                                    engine::Vec2 position) {
  engine::GameObject& copy = scene.Instantiate(sound, position, 0);
  if (auto* source = copy.GetComponent<engine::AudioSource>()) {
    if (!source->isPlaying()) source->Play();  // a template without playOnAwake
    source->SetVolume(source->volume() * volumeFactor);
  }
  if (!copy.GetComponent<RemoveWhenSilent>()) copy.AddComponent<RemoveWhenSilent>();
  return copy;
}

}  // namespace Kestrow::Sound
