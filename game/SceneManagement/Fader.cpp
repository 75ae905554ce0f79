#include "game/SceneManagement/Fader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace Kestrow::SceneManagement {

namespace {
// Equal within a relative tolerance of a millionth (and a few float steps around 0).
bool Approximately(float a, float b) {
  float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8);
}
}  // namespace

void Fader::Awake() { canvasGroup = GetComponent<engine::CanvasGroup>(); }

void Fader::FadeOutImmediate() {
  if (canvasGroup) canvasGroup->alpha = 1;
}

engine::RoutineHandle Fader::Fade(float target, float time) {
  if (scene().routines().IsRunning(currentActiveFade)) StopRoutine(currentActiveFade);
  currentActiveFade = StartRoutine(FadeRoutine(target, time));
  return currentActiveFade;
}

engine::Routine Fader::FadeRoutine(float target, float time) {
  while (canvasGroup && !Approximately(canvasGroup->alpha, target)) {
    // A zero-length fade jumps; otherwise a whole fade takes `time` real seconds.
    float step = time > 0 ? this->time().unscaledDeltaTime / time : std::numeric_limits<float>::infinity();
    canvasGroup->alpha = engine::MoveTowards(canvasGroup->alpha, target, step);
    co_await engine::NextFrame();
  }
}

}  // namespace Kestrow::SceneManagement
