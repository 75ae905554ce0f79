#include "game/Saving/JsonSaveableEntity.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Saving/IJsonSaveable.h"
#include "game/Saving/JsonSavingSystem.h"

namespace Kestrow::Saving {

namespace {

// JSON has no infinity or NaN: the writer would put null in their place and the value would be
// lost on the next load.
bool HoldsNonFiniteNumber(const engine::Json& value) {
  if (value.is_number_float()) return !std::isfinite(value.get<double>());
  if (value.is_structured())
    for (const engine::Json& child : value)
      if (HoldsNonFiniteNumber(child)) return true;
  return false;
}

// The component as a saveable one, or nullptr. The cross-cast (several hundred instructions
// through the class hierarchy) is asked once per component class: within one class the saveable
// part sits at the same distance from the component part in every object, so that distance is
// kept. A save looks at every component of every saveable object.
IJsonSaveable* AsSaveable(engine::Component* component) {
  constexpr std::ptrdiff_t kNotSaveable = PTRDIFF_MIN;
  static std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
  auto [known, added] = offsets.try_emplace(&typeid(*component), kNotSaveable);
  if (added)
    if (auto* saveable = dynamic_cast<IJsonSaveable*>(component))
      known->second = reinterpret_cast<char*>(saveable) - reinterpret_cast<char*>(component);
  if (known->second == kNotSaveable) return nullptr;
  return reinterpret_cast<IJsonSaveable*>(reinterpret_cast<char*>(component) + known->second);
}

// entity[name] = value, without the object's search and growth for the usual case of a new
// name: an object has a handful of saveable components.
void Put(engine::Json::object_t& members, const std::string& name, engine::Json value) {
  for (auto& member : members)
    if (member.first == name) {
      member.second = std::move(value);
      return;
    }
  members.emplace_back(name, std::move(value));
}

}  // namespace

engine::Json JsonSaveableEntity::CaptureAsJtoken(const engine::Json* previous) {
  engine::Json entity = engine::Json::object();
  auto& members = entity.get_ref<engine::Json::object_t&>();
  members.reserve(4);
  for (const auto& component : gameObject().components()) {
    IJsonSaveable* saveable = AsSaveable(component.get());
    if (!saveable) continue;
    const std::string& name = component->typeName();
    std::string fault;
    try {
      engine::Json captured = saveable->CaptureAsJToken();
      if (!HoldsNonFiniteNumber(captured)) {
        Put(members, name, std::move(captured));
        continue;
      }
      fault = "it holds a number that is not finite";
    } catch (const std::exception& e) {
      fault = e.what();
    }
    engine::LogError("Saving ", uniqueIdentifier, ": ", name, " could not be captured (", fault,
                     "); its last saved value is kept");
    if (previous && previous->is_object())
      if (auto old = previous->find(name); old != previous->end()) Put(members, name, *old);
  }
  return entity;
}

void JsonSaveableEntity::RestoreFromJToken(const engine::Json& state) {
  if (!state.is_object()) {
    engine::LogWarning("Save entry \"", uniqueIdentifier, "\" is ", state.type_name(),
                       ", not an object; nothing restored");
    return;
  }
  for (const auto& component : gameObject().components()) {
    IJsonSaveable* saveable = AsSaveable(component.get());
    if (!saveable) continue;
    const std::string& name = component->typeName();
    auto member = state.find(name);
    if (member == state.end()) continue;
    try {
      saveable->RestoreFromJToken(*member);
    } catch (const std::exception& e) {
      engine::LogError("Restoring ", uniqueIdentifier, ": ", name, " failed (", e.what(), ")");
    }
  }
}

void JsonSaveableEntity::RestoreFinished() {
  for (const auto& component : gameObject().components()) {
    IJsonSaveable* saveable = AsSaveable(component.get());
    if (!saveable) continue;
    try {
      saveable->RestoreFinished();
    } catch (const std::exception& e) {
      engine::LogError("Restoring ", uniqueIdentifier, ": ", component->typeName(), " failed (", e.what(), ")");
    }
  }
}

void JsonSaveableEntity::Validate(std::vector<std::string>& problems) const {
  if (uniqueIdentifier.empty()) {
    problems.push_back("a saveable object needs a uniqueIdentifier");
    return;
  }
  if (uniqueIdentifier == JsonSavingSystem::kLastSceneMember) {
    problems.push_back("uniqueIdentifier \"" + uniqueIdentifier + "\" is the save file's own member");
    return;
  }
  // A template is checked against the other templates when the content loads; a scene object
  // against its scene and every template.
  const engine::Scene& scene = gameObject().scene();
  for (const JsonSaveableEntity* other : scene.FindObjectsOfTypeAll<JsonSaveableEntity>()) {
    if (other == this || other->uniqueIdentifier != uniqueIdentifier) continue;
    problems.push_back("uniqueIdentifier \"" + uniqueIdentifier + "\" is also used by '" + other->gameObject().name() +
                       "'" + (other->gameObject().isTemplate() ? " (a template)" : ""));
  }
}

}  // namespace Kestrow::Saving
