/*
 * Turns one scene object's saveable components into a JSON object keyed by component type name,
 * and hands such an object back to them. Capture and restore both walk the object's component list
 * and pick out saveables by a cast to ISaveable, so other components are passed over. Each
 * component is handled in its own try block, so one that throws costs only its own state. Validate
 * relies on IsUnique to keep two objects from claiming the same member of the save.
 */
#include "game/Saving/SaveableEntity.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Saving/BinarySaveFormat.h"
#include "game/Saving/ISaveable.h"
#include "game/Saving/JsonSavingSystem.h"

namespace Kestrow::Saving {

using engine::Json;

Json SaveableEntity::CaptureState(const Json* previous) {
  // Starts empty, not from the previous value, so a member whose component is no longer on the
  // object drops out.
  Json entity = Json::object();
  auto keepPrevious = [&](const std::string& name) {
    if (previous && previous->is_object())
      if (auto old = previous->find(name); old != previous->end()) entity[name] = *old;
  };
  for (const auto& component : gameObject().components()) {
    auto* saveable = dynamic_cast<ISaveable*>(component.get());
    if (!saveable) continue;
    const std::string& name = component->typeName();
    try {
      Json value = saveable->CaptureState();
      // The value sits two objects down, inside the entity's object inside the file's top-level
      // one, so it may use 62 of the 64 levels the reader accepts.
      if (IsStorableState(value, kMaxSaveDepth - 2)) {
        entity[name] = std::move(value);
        continue;
      }
      engine::LogError("Saving ", uniqueIdentifier, ": ", name,
                       " gave a value the binary save cannot hold (bytes, a number that is not finite or too deep);"
                       " its last saved value is kept");
    } catch (const std::exception& e) {
      engine::LogError("Saving ", uniqueIdentifier, ": ", name, " could not be captured (", e.what(),
                       "); its last saved value is kept");
    }
    // Reached only after a refused value or an exception; with no earlier value the member stays
    // absent, and a restore then skips the component.
    keepPrevious(name);
  }
  return entity;
}

void SaveableEntity::RestoreState(const Json& state) {
  if (!state.is_object()) {
    engine::LogWarning("Binary save entry \"", uniqueIdentifier, "\" is ", state.type_name(),
                       ", not a map; nothing restored");
    return;
  }
  for (const auto& component : gameObject().components()) {
    auto* saveable = dynamic_cast<ISaveable*>(component.get());
    if (!saveable) continue;
    auto member = state.find(component->typeName());
    if (member == state.end()) continue;
    try {
      // An exception here does not undo what the component had already changed.
      saveable->RestoreState(*member);
    } catch (const std::exception& e) {
      engine::LogError("Restoring ", uniqueIdentifier, ": ", component->typeName(), " failed (", e.what(), ")");
    }
  }
}

bool SaveableEntity::IsUnique(const SaveableEntity& self, const std::string& candidate) {
  for (const SaveableEntity* other : self.gameObject().scene().FindObjectsOfTypeAll<SaveableEntity>())
    if (other != &self && other->uniqueIdentifier == candidate) return false;
  return true;
}

void SaveableEntity::Validate(std::vector<std::string>& problems) const {
  // The empty case comes first, so several unnamed objects are told to set an identifier, not that
  // they clash.
  if (uniqueIdentifier.empty()) problems.push_back("a saveable object needs a uniqueIdentifier");
  else if (uniqueIdentifier == JsonSavingSystem::kLastSceneMember)
    problems.push_back("uniqueIdentifier \"" + uniqueIdentifier + "\" is the save file's own member");
  else if (!IsUnique(*this, uniqueIdentifier))
    problems.push_back("uniqueIdentifier \"" + uniqueIdentifier + "\" is used by another saveable object");
}

}  // namespace Kestrow::Saving
