#pragma once
// The window the game draws into, as the game sees it: its size in pixels (the same pixels
// touches and the renderer use), the display's native resolution, and resolution changes
// the game asks for. The platform layer keeps the size up to date and applies requests;
// headless runs and tests set the size themselves.
#include <optional>

namespace engine {

struct ResolutionRequest {
  int width = 0, height = 0;
  bool fullScreen = false;
};

class ScreenState {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  float aspect() const { return height_ > 0 ? float(width_) / float(height_) : 1.0f; }
  int nativeWidth() const { return nativeWidth_; }
  int nativeHeight() const { return nativeHeight_; }
  bool fullScreen() const { return fullScreen_; }

  // Asks the platform for a new resolution; it takes effect when the platform applies it
  // (at the next frame in the window, at once where there is no window).
  void SetResolution(int width, int height, bool fullScreen);

  // ---- for the platform layer and tests ------------------------------------------------
  void SetSize(int width, int height);
  void SetNative(int width, int height);
  void SetFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }
  // With a window present, requests wait here until the platform takes them.
  void SetDeferRequests(bool defer) { deferRequests_ = defer; }
  std::optional<ResolutionRequest> TakeRequest();

 private:
  int width_ = 1920, height_ = 1080;
  int nativeWidth_ = 1920, nativeHeight_ = 1080;
  bool fullScreen_ = false;
  bool deferRequests_ = false;
  std::optional<ResolutionRequest> pending_;
};

// The one screen of the app.
ScreenState& Screen();

}  // namespace engine
