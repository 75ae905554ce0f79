/*
 * Holds the window's size and either applies a resolution request at once or, when requests are
 * deferred, parks it until TakeRequest collects it. Callers of Screen() share one state.
 */
#include "engine/render/Screen.h"

#include "engine/core/Log.h"

namespace engine {

void ScreenState::SetResolution(int width, int height, bool fullScreen) {
  if (width <= 0 || height <= 0) {
    LogWarning("Screen: ignoring resolution ", width, "x", height);
    return;
  }
  if (deferRequests_) {
    // A newer request replaces the waiting one, so the last one wins.
    pending_ = ResolutionRequest{width, height, fullScreen};
    return;
  }
  SetSize(width, height);
  fullScreen_ = fullScreen;
}

void ScreenState::SetSize(int width, int height) {
  // Kept at 1 or more, so aspect() has a usable height.
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
}

void ScreenState::SetNative(int width, int height) {
  nativeWidth_ = width > 0 ? width : 1;
  nativeHeight_ = height > 0 ? height : 1;
}

std::optional<ResolutionRequest> ScreenState::TakeRequest() {
  std::optional<ResolutionRequest> r = pending_;
  pending_.reset();
  return r;
}

ScreenState& Screen() {
  static ScreenState screen;
  return screen;
}

}  // namespace engine
