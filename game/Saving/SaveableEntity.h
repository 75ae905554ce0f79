#pragma once
// SaveableEntity: marks a scene object whose ISaveable components go into the binary save
// (SavingSystem). Its uniqueIdentifier names the object's member in the file; inside it, each
// ISaveable component has one member named after its registered type ("Kestrow.Shop.ShopObject").
// Only objects that are in the scene and active take part.
//
// Identifiers are authored and must be unique: a duplicate would let two objects overwrite each
// other's state, so the content check refuses it (IsUnique).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"

namespace Kestrow::Saving {

class SaveableEntity : public engine::Component {
 public:
  std::string uniqueIdentifier;

  static void DeclareFields(engine::Fields<SaveableEntity>& f) {
    f.Add("uniqueIdentifier", &SaveableEntity::uniqueIdentifier);
  }

  const std::string& GetUniqueIdentifier() const { return uniqueIdentifier; }

  // Each saveable component's value, in component order. A component whose capture throws or
  // gives a value the binary save cannot hold keeps the value it had in `previous`, if any.
  engine::Json CaptureState(const engine::Json* previous = nullptr);
  // Hands each saveable component the member named after it; components without one, and all of
  // them when `state` is not an object, keep their state.
  void RestoreState(const engine::Json& state);

  // Whether no other saveable object or template loaded with `self` uses `candidate`.
  static bool IsUnique(const SaveableEntity& self, const std::string& candidate);

  void Validate(std::vector<std::string>& problems) const override;
};

}  // namespace Kestrow::Saving
