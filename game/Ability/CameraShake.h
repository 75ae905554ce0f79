#pragma once
// CameraShake: sits on the main camera and jolts it around the place it had at start. Each
// frame of a shake puts the camera at a random point within `shakeMagnitude` of that place;
// `frequency` stretches the shake (2 makes it last twice as many frames). Shakes started
// while one runs run side by side, and each one puts the camera back where it started when
// it ends. While the game stands still (a frame time of 0) the camera stays at its place.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace Kestrow::Ability {

class CameraShake : public engine::Component {
 public:
  float shakeDuration = 1;
  float shakeMagnitude = 0.5f;
  float frequency = 1;
  bool startInAwake = false;  // shake once at start
  engine::Vec2 initialPosition;  // taken at start

  static void DeclareFields(engine::Fields<CameraShake>& f) {
    f.Add("shakeDuration", &CameraShake::shakeDuration);
    f.Add("shakeMagnitude", &CameraShake::shakeMagnitude);
    f.Add("frequency", &CameraShake::frequency);
    f.Add("startInAwake", &CameraShake::startInAwake);
  }

  void Validate(std::vector<std::string>& problems) const override;
  void Start() override;

  // Shakes with this component's settings, or with the given ones. A frequency of 0 or
  // below would never finish (or never advance): such a shake is refused with a console line.
  void Play();
  void Play(float duration, float magnitude, float shakeFrequency);

 private:
  void TakeInitialPosition();
  engine::Routine Shake(float duration, float magnitude, float shakeFrequency);

  bool hasInitialPosition_ = false;
};

}  // namespace Kestrow::Ability
