#pragma once
// JsonSaveableEntity: marks an object (in the scene or a template) whose saveable components go
// into the save file. Its uniqueIdentifier names the object's member in the file; inside it, each
// IJsonSaveable component of the object has one member named after its registered type
// ("Kestrow.Core.ShowHideGameobjects").
//
// Identifiers are authored and must be unique across every scene object and template: a duplicate
// would let two objects overwrite each other's progress, so the content check refuses it.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"

namespace Kestrow::Saving {

class JsonSaveableEntity : public engine::Component {
 public:
  std::string uniqueIdentifier;

  static void DeclareFields(engine::Fields<JsonSaveableEntity>& f) {
    f.Add("uniqueIdentifier", &JsonSaveableEntity::uniqueIdentifier);
  }

  const std::string& GetUniqueIdentifier() const { return uniqueIdentifier; }

  // The entity object: each saveable component's value, in component order. A component whose
  // capture fails, or holds a number JSON cannot carry (infinity, NaN), keeps the value it had in
  // `previous` (the entity object in the file), if any, with a console line.
  engine::Json CaptureAsJtoken(const engine::Json* previous = nullptr);
  // Hands each saveable component the member named after it; components without one, and all of
  // them when `state` is not an object, keep their state. A component that fails to restore is
  // reported and the others still restore.
  void RestoreFromJToken(const engine::Json& state);
  // Tells each saveable component that the whole file has been restored.
  void RestoreFinished();

  void Validate(std::vector<std::string>& problems) const override;
};

}  // namespace Kestrow::Saving
