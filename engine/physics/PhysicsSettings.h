#pragma once
// The physics part of assets/project.json:
//
//   "physics": {
//     "gravity": [0, -9.81],                  world units per second squared; default [0, -9.81]
//     "ignore": [["Enemy", "Enemy"],          pairs of layer names that never meet: no
//                ["Projectile", "Projectile"]] contacts, no triggers, no touching; default none
//   }
//
// Both members are optional; any other member is an error. Layer names are those of the
// project's "layers" list (engine/core/Layers.h), so the layers must be set first (the
// AssetDatabase does that when it reads project.json). Every pair not listed meets.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace engine {

class AssetDatabase;
class PhysicsWorld;

struct PhysicsSettings {
  Vec2 gravity{0, -9.81f};
  std::vector<std::pair<int, int>> ignoredLayerPairs;
};

// Reads the "physics" object (not the whole project). Faults are appended to `problems`
// as "<json path>: <message>" (paths start at "/physics"); whatever was readable is
// still filled in. True when there was no fault.
bool ReadPhysicsSettings(const Json& physics, PhysicsSettings& out, std::vector<std::string>& problems);

// Makes the world match: gravity, and a layer matrix where exactly the listed pairs ignore
// each other.
void ApplyPhysicsSettings(const PhysicsSettings& settings, PhysicsWorld& world);

// Reads project()["physics"] (absent: the defaults) and applies it. Faults go to the
// console, naming project.json and the JSON path; false when there were any.
bool ApplyProjectPhysics(const AssetDatabase& assets, PhysicsWorld& world);

}  // namespace engine
