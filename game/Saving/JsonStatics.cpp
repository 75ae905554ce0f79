/*
 * Converts a Vector3 to a JSON object and back, reading each axis on its own so that one bad
 * member becomes 0 and leaves the others intact.
 */
#include "game/Saving/JsonStatics.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/Saving/SaveFile.h"

namespace Kestrow::Saving::JsonStatics {

namespace {

float ReadAxis(const engine::Json& state, const char* axis) {
  auto it = state.find(axis);
  if (it == state.end()) return 0;
  if (it->is_number()) {
    double value = it->get<double>();
    // Checked while still a double: 1e39 is finite there but beyond float's limit of about 3.4e38,
    // so the cast would be undefined.
    if (std::isfinite(value) && std::abs(value) <= double(std::numeric_limits<float>::max())) return float(value);
  }
  engine::LogWarning("Saved vector member \"", axis, "\" ", ForConsole(*it), " is not a usable number; read as 0");
  return 0;
}

}  // namespace

engine::Json ToToken(const Vector3& vector) {
  engine::Json state = engine::Json::object();
  state["x"] = vector.x;
  state["y"] = vector.y;
  state["z"] = vector.z;
  return state;
}

Vector3 ToVector3(const engine::Json& state) {
  if (!state.is_object()) return {};
  return {ReadAxis(state, "x"), ReadAxis(state, "y"), ReadAxis(state, "z")};
}

}  // namespace Kestrow::Saving::JsonStatics
