#pragma once
// SpawnTargeting: pointer aiming with a marker that is kept between uses. The marker, sized
// to the affected circle, follows the pointer over the aiming layers; a click places the
// ability there. There is no cancelling and no ability mode, and no targets are chosen:
// whatever the ability spawns finds its own.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "game/Ability/TargetingStrategy.h"

namespace Kestrow::Ability {

class SpawnTargeting : public TargetingStrategy {
 public:
  std::vector<std::string> layerMask;  // layers the pointer ray hits
  float areaAffectRadius = 0;
  engine::Handle<engine::GameObject> targetingPrefab;  // the marker template

  engine::Handle<engine::GameObject> targetingPrefabInstance;  // made at the first use, hidden between uses

  static void DeclareFields(engine::Fields<SpawnTargeting>& f) {
    f.Add("layerMask", &SpawnTargeting::layerMask);
    f.Add("areaAffectRadius", &SpawnTargeting::areaAffectRadius);
    f.Add("targetingPrefab", &SpawnTargeting::targetingPrefab);
  }

  void StartTargeting(AbilityDataPtr data, std::function<void()> finished) override;

 private:
  engine::Routine Aim(AbilityDataPtr data, std::function<void()> finished);
};

}  // namespace Kestrow::Ability
