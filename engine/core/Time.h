#pragma once
// Frame timing of one scene. Game time is real time (capped) times the time scale; a
// time scale of 0 pauses every scaled wait and the fixed steps. Inside a fixed step,
// deltaTime reads the fixed step.
#include <cstdint>

namespace engine {

struct Time {
  static constexpr float kFixedDeltaTime = 0.02f;  // seconds of scaled time per physics step
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  double time = 0;           // scaled seconds since the scene started
  double unscaledTime = 0;   // real seconds since the scene started
  double fixedTime = 0;      // scaled time of the last fixed step
  float deltaTime = 0;       // scaled seconds of this frame (the fixed step inside fixed steps)
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = kFixedDeltaTime;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
  int targetFrameRate = 60;  // the frame-rate cap the platform loop honours; <= 0 means uncapped
};

}  // namespace engine
