/*
 * Keeps one endless routine that writes the rate from the latest frame's time, not an average: a
 * deltaTime of 0.02 gives "FPS : 50".
 */
#include "game/UI/FPSControl.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace Kestrow {

void FPSControl::Start() {
  if (scene().routines().IsRunning(running_)) return;
  running_ = StartRoutine(ShowFps());
}

engine::Routine FPSControl::ShowFps() {
  for (;;) {
    if (auto* text = GetComponent<engine::Text>()) {
      float dt = time().deltaTime;
      char buffer[32];
      if (dt > 0) std::snprintf(buffer, sizeof buffer, "FPS : %.0f", std::round(1.0 / double(dt)));
      else std::snprintf(buffer, sizeof buffer, "FPS : -");  // paused: no frame time to divide by
      text->text = buffer;
    }
    // Waits even without a Text; otherwise the loop would never yield.
    co_await engine::WaitSeconds(0.5f);
  }
}

}  // namespace Kestrow
