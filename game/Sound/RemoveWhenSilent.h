#pragma once
// RemoveWhenSilent: removes its object once the sound on it has stopped playing, so one-shot
// sounds made per hit or per use do not pile up in the scene. A looping sound never stops by
// itself and stays until someone removes it.
//
// A copy made by PlayOneShot is not removed but put aside (deactivated) in the scene's
// OneShotPool, and the next PlayOneShot of the same sound plays it again: a battle full of
// hits then clones no sound object per hit. Copies left unused for a second are removed.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneSystem.h"

namespace Kestrow::Sound {

class RemoveWhenSilent : public engine::Component {
 public:
  static void DeclareFields(engine::Fields<RemoveWhenSilent>&) {}

  void Update() override;

 private:
  friend class OneShotPool;
  engine::Handle<engine::GameObject> pooledSound_;  // the template this pooled copy plays
};

// Plays a copy of the sound template `sound` at `position`, its volume scaled by
// `volumeFactor`; the copy removes itself when it has finished.
engine::GameObject& PlayOneShotCopy(engine::Scene& scene, const engine::GameObject& sound, float volumeFactor,
                                    engine::Vec2 position = {});
// The same for a caller that keeps nothing of the copy: it is played from the pool.
void PlayOneShot(engine::Scene& scene, const engine::GameObject& sound, float volumeFactor, engine::Vec2 position = {});

class OneShotPool : public engine::SceneSystem {
 public:
  static constexpr double kKeepIdleSeconds = 1;  // unscaled

  using SceneSystem::SceneSystem;
  void Play(const engine::GameObject& sound, float volumeFactor, engine::Vec2 position);
  // Silent copies put aside, waiting for their next use.
  size_t idle() const { return idle_.size(); }
  void FrameEnd() override;

 private:
  friend class RemoveWhenSilent;
  struct Idle {
    engine::Handle<engine::GameObject> copy;
    engine::Handle<engine::GameObject> sound;  // its template; empty once that is gone
    double since;
  };
  void PutAside(RemoveWhenSilent& remover);
  engine::GameObject* TakeIdle(const engine::GameObject& sound);

  std::vector<Idle> idle_;  // in the order they fell silent
};

}  // namespace Kestrow::Sound
