#pragma once
// Turns SDL events into what the engine understands: touches, the mouse and keys go into
// the scene's Input; going to the background, coming back and quitting go to the app's
// lifecycle handler. The mouse events SDL makes up from touches (and the other way round)
// are ignored, so one finger is one touch.
#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/input/Keys.h"

namespace engine::sdl {

class LifecycleHandler {
 public:
  virtual ~LifecycleHandler() = default;
  virtual void OnApplicationPause(bool paused) = 0;
  virtual void OnQuitRequested() = 0;
  virtual void OnResized() {}
};

Key KeyFromSdl(SDL_Keycode key);

class SdlEventRouter {
 public:
  // `windowSize` is in the units SDL reports mouse positions in; `outputSize` in the
  // renderer's pixels (different on high-DPI screens).
  void SetSizes(Vec2 windowSize, Vec2 outputSize);
  void Handle(const SDL_Event& event, Input& input, LifecycleHandler& lifecycle);
  bool paused() const { return paused_; }

 private:
  Vec2 ToPixels(float x, float y) const;
  void SetPaused(bool paused, LifecycleHandler& lifecycle);

  Vec2 windowSize_{1, 1}, outputSize_{1, 1};
  bool paused_ = false;
  bool minimized_ = false;
  bool focusLost_ = false;
};

}  // namespace engine::sdl
