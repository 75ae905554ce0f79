#pragma once
// ISaveable: a component whose state goes into the binary save (SavingSystem), under its
// qualified type name. The value must be plain data (see IsStorableState): null, bool, numbers
// (finite), strings, objects and arrays; a value that is not is never written.
#include "engine/core/Json.h"

namespace Kestrow::Saving {

class ISaveable {
 public:
  virtual ~ISaveable() = default;
  virtual engine::Json CaptureState() = 0;
  // Gets back what CaptureState gave, or whatever a damaged or edited file holds: check the type
  // and range, and keep the current state (with a console line) when it does not fit.
  virtual void RestoreState(const engine::Json& state) = 0;
};

}  // namespace Kestrow::Saving
