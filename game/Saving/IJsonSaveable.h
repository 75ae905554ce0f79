#pragma once
// IJsonSaveable: a component whose state goes into the save file, under its qualified type name.
#include "engine/core/Json.h"

namespace Kestrow::Saving {

class IJsonSaveable {
 public:
  virtual ~IJsonSaveable() = default;
  virtual engine::Json CaptureAsJToken() = 0;
  virtual void RestoreFromJToken(const engine::Json& state) = 0;
  // Called on every saveable component once the whole file is restored: state that must be
  // checked against other objects' records is applied here, whatever the order of the file.
  virtual void RestoreFinished() {}
};

}  // namespace Kestrow::Saving
