/*
 * Points grow through GainExperience, which raises the event, and travel to and from JSON; a
 * restore raises nothing.
 */
#include "game/Stats/Experience.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Kestrow::Stats {

void Experience::Update() {
  // Scaled by frame time, so the gain per second is independent of frame rate: a 0.02 s frame adds
  // 20 points.
  if (scene().System<engine::Input>().GetKey(engine::Key::E)) GainExperience(time().deltaTime * 1000);
}

void Experience::GainExperience(float experience) {
  experiencePoints += experience;
  onExperienceGained.Raise();
}

engine::Json Experience::CaptureAsJToken() { return experiencePoints; }

void Experience::RestoreFromJToken(const engine::Json& state) {
  // The points are a float: a number beyond its range would come back as infinity.
  bool usable = state.is_number() && std::isfinite(state.get<double>()) &&
                std::fabs(state.get<double>()) <= std::numeric_limits<float>::max();
  // The conversions ran only if the value was a number; 1e39 is finite as a double but above the
  // float maximum, so it is refused here.
  if (!usable) {
    engine::LogWarning("Experience: saved points ", state.dump(), " are not a finite number; keeping ",
                       experiencePoints);
    return;
  }
  experiencePoints = static_cast<float>(state.get<double>());
}

}  // namespace Kestrow::Stats
