#pragma once
// TargetedPointInRandomObjectFilter: picks one target at random and, once a traversal goes on
// past it, re-aims the use at the area around it: the aimed point and the targets of the
// use's data are replaced, so the effects that come after the first full traversal act on
// that area. A traversal that stops at the first element (the "is there a target" test)
// changes nothing.
#include <string_view>
#include <utility>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "game/Ability/FilterStrategy.h"
#include "game/Combat/TargetingShape.h"

namespace Kestrow::Ability {

class TargetedPointInRandomObjectFilter : public FilterStrategy {
 public:
  // Both values pick at random.
  enum class TargetingType { Random = 0, Nearest = 1 };

  struct AreaEffectInTarget {
    bool isBodyBased = false;  // any collider counts, not only the feet
    engine::Vec2 areaTolerance;  // added to the chosen target's position
    TargetingShape targetingShape = TargetingShape::Circle;
    float width = 0;
    float height = 0;
    float areaAffectRadius = 0;

    static void DeclareFields(engine::Fields<AreaEffectInTarget>& f) {
      f.Add("isBodyBased", &AreaEffectInTarget::isBodyBased);
      f.Add("areaTolerance", &AreaEffectInTarget::areaTolerance);
      f.Add("targetingShape", &AreaEffectInTarget::targetingShape);
      f.Add("width", &AreaEffectInTarget::width);
      f.Add("height", &AreaEffectInTarget::height);
      f.Add("areaAffectRadius", &AreaEffectInTarget::areaAffectRadius);
    }
  };

  // Keeps the area's centre within a band of heights.
  struct ToleranceSettings {
    float minY = 0;
    float maxY = 0;
    bool hasTolerance = false;

    static void DeclareFields(engine::Fields<ToleranceSettings>& f) {
      f.Add("minY", &ToleranceSettings::minY);
      f.Add("maxY", &ToleranceSettings::maxY);
      f.Add("hasTolerance", &ToleranceSettings::hasTolerance);
    }
  };

  TargetingType targetingType = TargetingType::Random;
  AreaEffectInTarget areaEffectInTarget;
  ToleranceSettings toleranceSettings;

  static void DeclareFields(engine::Fields<TargetedPointInRandomObjectFilter>& f) {
    f.Add("targetingType", &TargetedPointInRandomObjectFilter::targetingType);
    f.Add("areaEffectInTarget", &TargetedPointInRandomObjectFilter::areaEffectInTarget);
    f.Add("toleranceSettings", &TargetedPointInRandomObjectFilter::toleranceSettings);
  }
  TargetSequence Filter(TargetSequence objectsToFilter, AbilityDataPtr data) override;
  // The enemies in the configured area around `targetPoint`; a box also sets the data's size.
  TargetSequence SetTargets(engine::Vec2 targetPoint, AbilityData& data) const;
};

}  // namespace Kestrow::Ability

template <>
struct engine::EnumTraits<Kestrow::Ability::TargetedPointInRandomObjectFilter::TargetingType> {
  using T = Kestrow::Ability::TargetedPointInRandomObjectFilter::TargetingType;
  static constexpr std::pair<std::string_view, T> values[] = {{"Random", T::Random}, {"Nearest", T::Nearest}};
};
