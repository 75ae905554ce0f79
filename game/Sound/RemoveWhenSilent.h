#pragma once
// RemoveWhenSilent: removes its object once the sound on it has stopped playing, so one-shot
// sounds made per hit or per use do not pile up in the scene. A looping sound never stops by
// itself and stays until someone removes it.
#include "engine/core/GameObject.h"

namespace Kestrow::Sound {

class RemoveWhenSilent : public engine::Component {
 public:
  static void DeclareFields(engine::Fields<RemoveWhenSilent>&) {}

  void Update() override;
};

// Plays a copy of the sound template `sound` at `position`, its volume scaled by
// `volumeFactor`; the copy removes itself when it has finished.
engine::GameObject& PlayOneShotCopy(engine::Scene& scene, const engine::GameObject& sound, float volumeFactor,
                                    engine::Vec2 position = {});

}  // namespace Kestrow::Sound
