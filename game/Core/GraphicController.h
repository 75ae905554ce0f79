#pragma once
// GraphicController: the display's native resolution and the two display choices the graphics
// settings apply, on the controller's object. The resolution is the native one divided by 1, 2
// or 3 (high, medium, low quality); the frame-rate cap is 30, 60, 90 or 120.
//
// What the platform makes of a request is the engine's business: in the desktop window the game
// keeps its window and draws at the lower resolution scaled up; in the browser the page sizes the
// canvas and the display paces the frames, so both choices change nothing there.
#include "engine/core/GameObject.h"

namespace Kestrow::Core {

class GraphicController : public engine::Component {
 public:
  static constexpr int kStartFrameRate = 60;

  // ---- run time ----
  int firstResolutionWidth = 0;  // the display's native size, pixels
  int firstResolutionHeight = 0;

  void Start() override;

  // Full screen at native ÷ rate (whole-number division). A rate below 1 is refused.
  void SetResolution(int resolutionRate);
  // A cap below 1 is refused.
  void SetFrame(int targetFrame);
};

}  // namespace Kestrow::Core
