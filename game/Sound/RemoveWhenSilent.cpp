#include "game/Sound/RemoveWhenSilent.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"

namespace Kestrow::Sound {

namespace {
// A copy can be played again as a fresh one only when the template's volume survives being
// set again unchanged (a volume outside 0..1 is kept as it is by cloning, but clamped by
// SetVolume).
bool Poolable(const engine::GameObject& sound) {
  const auto* source = sound.GetComponent<engine::AudioSource>();
  return !source || (source->volume() >= 0 && source->volume() <= 1);
}

void StartPlaying(engine::GameObject& copy, float volumeFactor) {
  if (auto* source = copy.GetComponent<engine::AudioSource>()) {
    if (!source->isPlaying()) source->Play();  // a template without playOnAwake
    source->SetVolume(source->volume() * volumeFactor);
  }
}
}  // namespace

void RemoveWhenSilent::Update() {
  // Checked from the first frame after creation: the source started (or failed to start) in
  // its OnEnable, so "not playing" here means finished, stopped or never audible.
  auto* source = gameObject().GetComponent<engine::AudioSource>();
  if (source && (source->loop || source->isPlaying())) return;
  if (pooledSound_) {
    scene().System<OneShotPool>().PutAside(*this);
    return;
  }
  scene().Destroy(gameObject());
}

engine::GameObject& PlayOneShotCopy(engine::Scene& scene, const engine::GameObject& sound, float volumeFactor,
                                    engine::Vec2 position) {
  engine::GameObject& copy = scene.Instantiate(sound, position, 0);
  StartPlaying(copy, volumeFactor);
  if (!copy.GetComponent<RemoveWhenSilent>()) copy.AddComponent<RemoveWhenSilent>();
  return copy;
}

void PlayOneShot(engine::Scene& scene, const engine::GameObject& sound, float volumeFactor, engine::Vec2 position) {
  scene.System<OneShotPool>().Play(sound, volumeFactor, position);
}

// A copy put aside is the clone it was, but for its place, its volume (scaled by its last
// use) and its voice (stopped when it was deactivated): those are set back before it plays,
// in the order a fresh clone goes through them.
void OneShotPool::Play(const engine::GameObject& sound, float volumeFactor, engine::Vec2 position) {
  if (engine::GameObject* copy = TakeIdle(sound)) {
    copy->transform().SetPosition(position);
    auto* source = copy->GetComponent<engine::AudioSource>();
    if (const auto* original = sound.GetComponent<engine::AudioSource>(); source && original)
      source->SetVolume(original->volume());
    copy->SetActive(true);  // plays, if the template plays on awake
    StartPlaying(*copy, volumeFactor);
    return;
  }
  engine::GameObject& copy = PlayOneShotCopy(scene(), sound, volumeFactor, position);
  if (!Poolable(sound)) return;
  // PlayOneShotCopy made sure of one.
  copy.GetComponent<RemoveWhenSilent>()->pooledSound_ = const_cast<engine::GameObject*>(&sound);
}

void OneShotPool::PutAside(RemoveWhenSilent& remover) {
  engine::GameObject& copy = remover.gameObject();
  copy.SetActive(false);
  idle_.push_back({&copy, remover.pooledSound_, scene().time().unscaledTime});
}

engine::GameObject* OneShotPool::TakeIdle(const engine::GameObject& sound) {
  for (size_t i = idle_.size(); i-- > 0;) {
    Idle& entry = idle_[i];
    engine::GameObject* copy = entry.copy.get();
    if (entry.sound.get() != &sound || !copy || copy->destroyPending() || copy->activeSelf()) continue;
    idle_.erase(idle_.begin() + long(i));
    return copy;
  }
  return nullptr;
}

void OneShotPool::FrameEnd() {
  if (idle_.empty()) return;
  const double now = scene().time().unscaledTime;
  std::erase_if(idle_, [&](const Idle& entry) {
    engine::GameObject* copy = entry.copy.get();
    if (!copy || copy->activeSelf()) return true;  // gone, or taken out of the pool by hand
    if (now - entry.since <= kKeepIdleSeconds) return false;
    scene().Destroy(*copy);
    return true;
  });
}

}  // namespace Kestrow::Sound
