#pragma once
// Drives a scene headless with a fixed frame time: tests and the simulator step frames
// far faster than real time and read the state afterwards.
#include <cstdint>
#include <functional>

#include "engine/core/Scene.h"

namespace engine {

class FrameDriver {
 public:
  explicit FrameDriver(Scene& scene, float frameSeconds = 1.0f / 60.0f) : scene_(&scene), frame_(frameSeconds) {}

  void SetScene(Scene& scene) { scene_ = &scene; }
  Scene& scene() const { return *scene_; }
  float frameSeconds() const { return frame_; }
  void SetFrameSeconds(float s) { frame_ = s; }

  // Called before every frame (the place to feed input for that frame).
  std::function<void()> beforeFrame;

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) StepOne();
  }
  // Steps frames for this many seconds of real (unscaled) frame time.
  void RunRealSeconds(double seconds) {
    int64_t frames = int64_t(seconds / frame_ + 0.5);
    for (int64_t i = 0; i < frames; ++i) StepOne();
  }
  // Steps until the condition holds (checked before each frame); false if maxFrames ran out.
  bool RunUntil(const std::function<bool()>& condition, int64_t maxFrames) {
    for (int64_t i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      StepOne();
    }
    return condition();
  }

 private:
  void StepOne() {
    if (beforeFrame) beforeFrame();
    scene_->Step(frame_);
  }
  Scene* scene_;
  float frame_;
};

}  // namespace engine
