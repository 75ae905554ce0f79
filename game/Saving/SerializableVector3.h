#pragma once
// SerializableVector3: a position as the binary save keeps it, {"x", "y", "z"} in 32-bit floats,
// the same members the JSON save uses for a vector.
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "game/Saving/JsonStatics.h"

namespace Kestrow::Saving {

struct SerializableVector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  SerializableVector3() = default;
  explicit SerializableVector3(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}
  explicit SerializableVector3(engine::Vec2 v) : x(v.x), y(v.y) {}

  Vector3 ToVector() const { return {x, y, z}; }

  engine::Json ToState() const { return JsonStatics::ToToken(ToVector()); }
  // Members that are missing, not numbers or beyond a float read as 0, with a console line.
  static SerializableVector3 FromState(const engine::Json& state) {
    return SerializableVector3(JsonStatics::ToVector3(state));
  }
};

}  // namespace Kestrow::Saving
