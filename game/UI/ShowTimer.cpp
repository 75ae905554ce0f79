/*
 * Adds each frame's delta time to a running total and writes it, with two decimals, into a Text
 * component.
 */
#include "game/UI/ShowTimer.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace Kestrow {

void ShowTimer::Update() {
  time += Component::time().deltaTime;
  if (auto* text = GetComponent<engine::Text>()) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "Time : %.2f", double(time));
    text->text = buffer;
  }
}

}  // namespace Kestrow
