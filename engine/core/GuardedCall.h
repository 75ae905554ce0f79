#pragma once
// Runs one component callback so that a fault in it is written to the console and the
// frame goes on: one bad component must not stop the game.
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

template <typename F>
void GuardedCall(Component& c, const char* callback, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    LogError(callback, " of ", c.typeName(), " on '", c.gameObject().name(), "' threw: ", e.what());
  } catch (...) {
    LogError(callback, " of ", c.typeName(), " on '", c.gameObject().name(), "' threw");
  }
}

}  // namespace engine
