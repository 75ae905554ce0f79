#pragma once
// SpawnFallingObjectEffect: drops objects from the sky (meteors, arrows, rocks), each a
// template with a FallingObject that does the impact. Three ways to drop, first match wins:
//   manuelTargeting     a shower of objectCount objects at random spots of the aimed box,
//                       one every spawningRate seconds, for as long as the battle runs
//                       (a circle aim drops nothing);
//   multipleSettings    one object on each aimed point, spawningRate objects a second,
//                       the use reported finished after the last;
//   otherwise           one object onto the aimed point, reported finished at once.
// Note the two readings of spawningRate: a delay in the shower, a rate for the points.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "game/Ability/EffectStrategy.h"
#include "game/Combat/TargetingShape.h"

namespace Kestrow::Ability {

class SpawnFallingObjectEffect : public EffectStrategy {
 public:
  struct MultipleSettings {
    float spawningRate = 1;
    bool hasMultipleTargetPoint = false;

    static void DeclareFields(engine::Fields<MultipleSettings>& f) {
      f.Add("spawningRate", &MultipleSettings::spawningRate);
      f.Add("hasMultipleTargetPoint", &MultipleSettings::hasMultipleTargetPoint);
    }
  };
  struct ManuelTargeting {
    bool isManuelTargetPoint = false;
    float objectCount = 5;

    static void DeclareFields(engine::Fields<ManuelTargeting>& f) {
      f.Add("isManuelTargetPoint", &ManuelTargeting::isManuelTargetPoint);
      f.Add("objectCount", &ManuelTargeting::objectCount);
    }
  };

  // ---- authored ----
  engine::Handle<engine::GameObject> fallingObject;  // template with a FallingObject
  float spawningPointY = 0;  // world height the objects appear at
  TargetingShape targetingShape = TargetingShape::Circle;  // each object's impact area
  float width = 2, height = 1;
  float areaAffectRadius = 2;
  bool hasCollider = false;
  MultipleSettings multipleSettings;
  ManuelTargeting manuelTargeting;

  // ---- kept on the asset ----
  float targetPointX = 0;  // x of the last object dropped on a point

  static void DeclareFields(engine::Fields<SpawnFallingObjectEffect>& f);
  void Validate(std::vector<std::string>& problems) const override;

  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;

 private:
  // A new falling object at (x, spawningPointY), given the use and its impact area.
  void Drop(const AbilityDataPtr& data, float x, float landingY, bool multiple, std::function<void()> finished);
  engine::Routine FallObjectsInManuelArea(AbilityDataPtr data);
  engine::Routine FallMultipleObjects(AbilityDataPtr data, std::function<void()> finished);
};

}  // namespace Kestrow::Ability
