#pragma once
// JsonStatics: the save file's encoding of a 3D vector, for components that keep one:
// {"x": .., "y": .., "z": ..}.
#include "engine/core/Json.h"

namespace Kestrow::Saving {

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;
  bool operator==(const Vector3&) const = default;
};

namespace JsonStatics {

engine::Json ToToken(const Vector3& vector);
// Each of "x", "y", "z" that is present; 0 for one that is missing, not a number or beyond a
// float (with a console line); (0, 0, 0) for anything that is not an object.
Vector3 ToVector3(const engine::Json& state);

}  // namespace JsonStatics
}  // namespace Kestrow::Saving
