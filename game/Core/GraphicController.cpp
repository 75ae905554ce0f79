#include "game/Core/GraphicController.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"

namespace Kestrow::Core {

void GraphicController::Start() {
  // The display's own size, not the window's: after a lowered resolution and a scene reload the
  // window is smaller, and recording that would divide again at every Low.
  firstResolutionWidth = engine::Screen().nativeWidth();
  firstResolutionHeight = engine::Screen().nativeHeight();
  SetFrame(kStartFrameRate);
  SetResolution(1);
}

void GraphicController::SetResolution(int resolutionRate) {
  if (resolutionRate < 1) {
    engine::LogWarning("GraphicController: refused the resolution divisor ", resolutionRate);
    return;
  }
  engine::Screen().SetResolution(firstResolutionWidth / resolutionRate, firstResolutionHeight / resolutionRate, true);
}

void GraphicController::SetFrame(int targetFrame) {
  if (targetFrame < 1) {
    engine::LogWarning("GraphicController: refused the frame-rate cap ", targetFrame);
    return;
  }
  scene().time().targetFrameRate = targetFrame;
}

}  // namespace Kestrow::Core
