/*
 * Turns the project's physics JSON into gravity and layer-index pairs, then pushes them into a
 * PhysicsWorld. ApplyProjectPhysics joins the two halves: the reader fills a PhysicsSettings and
 * collects problems without touching the world, and the applier then writes the result even when
 * problems were found. The PhysicsWorld constructor runs it when its scene has assets.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

std::string TypeName(const Json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a boolean";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "an array";
  return "an object";
}

}  // namespace

bool ReadPhysicsSettings(const Json& physics, PhysicsSettings& out, std::vector<std::string>& problems) {
  // Entries the caller already had in the list must not make this call return false, so only
  // growth counts.
  size_t before = problems.size();
  auto fault = [&](const std::string& path, const std::string& message) { problems.push_back(path + ": " + message); };
  if (!physics.is_object()) {
    fault("/physics", "expected an object, got " + TypeName(physics));
    return false;
  }
  for (auto it = physics.begin(); it != physics.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    if (key == "gravity") {
      if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        fault("/physics/gravity", "expected [x, y] in units per second squared");
        continue;
      }
      out.gravity = {v[0].get<float>(), v[1].get<float>()};
    } else if (key == "ignore") {
      if (!v.is_array()) {
        fault("/physics/ignore", "expected an array of [layer, layer] pairs, got " + TypeName(v));
        continue;
      }
      for (size_t i = 0; i < v.size(); ++i) {
        std::string path = "/physics/ignore/" + std::to_string(i);
        const Json& pair = v[i];
        if (!pair.is_array() || pair.size() != 2) {
          fault(path, "expected a pair of layer names");
          continue;
        }
        // -1 marks a name that did not resolve. Both names are checked before the pair is dropped,
        // so two bad names in pair 3 give faults at /physics/ignore/3/0 and /physics/ignore/3/1.
        int layers[2] = {-1, -1};
        for (size_t k = 0; k < 2; ++k) {
          if (!pair[k].is_string()) fault(path + "/" + std::to_string(k), "expected a layer name, got " + TypeName(pair[k]));
          else if ((layers[k] = LayerFromName(pair[k].get<std::string>())) < 0)
            fault(path + "/" + std::to_string(k), "unknown layer '" + pair[k].get<std::string>() + "'");
        }
        if (layers[0] >= 0 && layers[1] >= 0) out.ignoredLayerPairs.emplace_back(layers[0], layers[1]);
      }
    } else {
      fault("/physics/" + key, "unknown physics setting");
    }
  }
  return problems.size() == before;
}

void ApplyPhysicsSettings(const PhysicsSettings& settings, PhysicsWorld& world) {
  world.SetGravity(settings.gravity);
  // Has to come before the loop, which only adds ignored pairs: without it, pairs from earlier
  // settings would stay ignored. A pair listed twice is harmless, as IgnoreLayerCollision returns
  // early when nothing changes.
  world.ResetLayerCollisions();
  for (const auto& [a, b] : settings.ignoredLayerPairs) world.IgnoreLayerCollision(a, b);
}

bool ApplyProjectPhysics(const AssetDatabase& assets, PhysicsWorld& world) {
  PhysicsSettings settings;
  std::vector<std::string> problems;
  const Json& project = assets.project();
  if (project.is_object() && project.contains("physics")) ReadPhysicsSettings(project["physics"], settings, problems);
  for (const std::string& p : problems) LogError("project.json ", p);
  ApplyPhysicsSettings(settings, world);
  return problems.empty();
}

}  // namespace engine
