#pragma once
// Fader: a full-screen overlay whose transparency group covers (1) or reveals (0) the screen.
// Fades run on real time, so neither the game speed nor a pause changes how long they take.
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"

namespace Kestrow::SceneManagement {

class Fader : public engine::Component {
 public:
  engine::Handle<engine::CanvasGroup> canvasGroup;  // of this object, taken when created
  engine::RoutineHandle currentActiveFade;

  void Awake() override;

  // Covers the screen at once.
  void FadeOutImmediate();
  engine::RoutineHandle FadeOut(float time) { return Fade(1, time); }
  engine::RoutineHandle FadeIn(float time) { return Fade(0, time); }
  // Moves the transparency to `target` over `time` real seconds; a running fade is stopped.
  engine::RoutineHandle Fade(float target, float time);

  float alpha() const { return canvasGroup ? canvasGroup->alpha : 0; }

 private:
  engine::Routine FadeRoutine(float target, float time);
};

}  // namespace Kestrow::SceneManagement
