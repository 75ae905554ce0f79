/*
 * Holds the settings of every mode side by side, and `targetingType` decides which of them a use
 * reads. A line mode takes its range and base point from one struct, AllAxis takes the ranges of
 * both axis structs, and SinglePoint takes only its own point. The traits at the end tie the mode
 * names to their values.
 */
#pragma once
// LocationTargeting: fixed or random points on the battlefield, chosen at once: evenly spaced
// along a line across or up the field, one authored point, or random points in a rectangle.
// Spawning abilities drop their objects there.
#include <string_view>
#include <utility>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "game/Ability/TargetingStrategy.h"

namespace Kestrow::Ability {

// A use only reads these settings; its points go into the AbilityData, so one use leaves nothing
// here for the next.
class LocationTargeting : public TargetingStrategy {
 public:
  // A new mode needs a case in StartTargeting's switch and a row in the EnumTraits table below.
  enum class TargetingType { xAxisTargeting = 0, yAxisTargeting = 1, SinglePoint = 2, AllAxis = 3 };

  // A vertical line at x = basePointX. AllAxis reads only minY and maxY from it.
  struct YAxisTargeting {
    float maxY = 0, minY = 0;
    float basePointX = 0;
    static void DeclareFields(engine::Fields<YAxisTargeting>& f) {
      f.Add("maxY", &YAxisTargeting::maxY);
      f.Add("minY", &YAxisTargeting::minY);
      f.Add("basePointX", &YAxisTargeting::basePointX);
    }
  };
  // A horizontal line at y = basePointY. AllAxis reads only minX and maxX from it.
  struct XAxisTargeting {
    float maxX = 0, minX = 0;
    float basePointY = 0;
    static void DeclareFields(engine::Fields<XAxisTargeting>& f) {
      f.Add("maxX", &XAxisTargeting::maxX);
      f.Add("minX", &XAxisTargeting::minX);
      f.Add("basePointY", &XAxisTargeting::basePointY);
    }
  };
  struct SinglePointTargeting {
    engine::Vec2 targetedPoint;
    static void DeclareFields(engine::Fields<SinglePointTargeting>& f) {
      f.Add("targetedPoint", &SinglePointTargeting::targetedPoint);
    }
  };

  // Ignored by SinglePoint. In the other modes zero gives an empty list, and the use still goes
  // on.
  int targetedPointAmount = 3;
  TargetingType targetingType = TargetingType::xAxisTargeting;
  YAxisTargeting yAxisTargeting;
  XAxisTargeting xAxisTargeting;
  SinglePointTargeting singlePointTargeting;

  static void DeclareFields(engine::Fields<LocationTargeting>& f) {
    f.Add("targetedPointAmount", &LocationTargeting::targetedPointAmount);
    f.Add("targetingType", &LocationTargeting::targetingType);
    f.Add("yAxisTargeting", &LocationTargeting::yAxisTargeting);
    f.Add("xAxisTargeting", &LocationTargeting::xAxisTargeting);
    f.Add("singlePointTargeting", &LocationTargeting::singlePointTargeting);
  }

  void StartTargeting(AbilityDataPtr data, std::function<void()> finished) override;
  // These three call `finished` themselves before returning, so a reference to the callback is
  // enough.
  void TargetingXAxis(AbilityData& data, const std::function<void()>& finished);
  void TargetingYAxis(AbilityData& data, const std::function<void()>& finished);
  void TargetingAllAxis(AbilityData& data, const std::function<void()>& finished);
};

}  // namespace Kestrow::Ability

template <>
struct engine::EnumTraits<Kestrow::Ability::LocationTargeting::TargetingType> {
  using T = Kestrow::Ability::LocationTargeting::TargetingType;
  static constexpr std::pair<std::string_view, T> values[] = {{"xAxisTargeting", T::xAxisTargeting},
                                                              {"yAxisTargeting", T::yAxisTargeting},
                                                              {"SinglePoint", T::SinglePoint},
                                                              {"AllAxis", T::AllAxis}};
};
