#include "game/Ability/CameraShake.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace Kestrow::Ability {

namespace {

// A uniformly random point inside the unit circle.
engine::Vec2 InsideUnitCircle(engine::RandomSource& random) {
  float angle = random.Range(0.0f, 6.2831853f);
  float radius = std::sqrt(random.Value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace

void CameraShake::Validate(std::vector<std::string>& problems) const {
  if (!(frequency > 0)) problems.push_back("frequency must be above 0");
}

void CameraShake::Start() {
  TakeInitialPosition();
  if (startInAwake) Play();
}

void CameraShake::TakeInitialPosition() {
  if (hasInitialPosition_) return;
  initialPosition = transform().position();
  hasInitialPosition_ = true;
}

void CameraShake::Play() { Play(shakeDuration, shakeMagnitude, frequency); }

void CameraShake::Play(float duration, float magnitude, float shakeFrequency) {
  if (!(shakeFrequency > 0)) {
    engine::LogWarning("CameraShake on '", gameObject().name(), "': a frequency of ", shakeFrequency,
                       " cannot shake; frequency must be above 0");
    return;
  }
  TakeInitialPosition();  // a shake asked for before Start still returns to the right place
  StartRoutine(Shake(duration, magnitude, shakeFrequency));
}

engine::Routine CameraShake::Shake(float duration, float magnitude, float shakeFrequency) {
  // Every shake draws the same jitter from a source of its own. A shake is for the eye only:
  // it must not shift the game's seeded draws, nor make what a touch hits depend on how many
  // shakes came before (a replayed or resumed campaign plays the same battles).
  engine::RandomSource jitter(0x5A4E);
  float elapsed = 0;
  while (elapsed < duration) {
    float step = scene().time().deltaTime / shakeFrequency;
    if (step <= 0) {
      // A frame without time (the game is paused): hold the camera at its place. A pause that
      // comes during a wait simply parks the routine, and the camera stays where it is.
      transform().SetPosition(initialPosition);
      co_await engine::NextFrame{};
      continue;
    }
    transform().SetPosition(initialPosition + InsideUnitCircle(jitter) * magnitude);
    elapsed += step;
    co_await engine::WaitSeconds(step);
  }
  transform().SetPosition(initialPosition);
}

}  // namespace Kestrow::Ability
