/*
 * Turns the authored ranges into points and calls `finished` within the same call. SinglePoint
 * writes `targetedPoint`, while the other modes replace the whole `targetedPoints` list; each
 * leaves the other field untouched, so an effect must read the one that fits the mode.
 */
#include "game/Ability/LocationTargeting.h"

#include <vector>

#include "engine/core/Random.h"

namespace Kestrow::Ability {

void LocationTargeting::StartTargeting(AbilityDataPtr data, std::function<void()> finished) {
  switch (targetingType) {
    case TargetingType::xAxisTargeting: return TargetingXAxis(*data, finished);
    case TargetingType::yAxisTargeting: return TargetingYAxis(*data, finished);
    case TargetingType::AllAxis: return TargetingAllAxis(*data, finished);
    case TargetingType::SinglePoint:
      data->targetedPoint = singlePointTargeting.targetedPoint;
      finished();
      return;
  }
}

// Points strictly inside the range, each one step on from the last.
void LocationTargeting::TargetingXAxis(AbilityData& data, const std::function<void()>& finished) {
  const XAxisTargeting& x = xAxisTargeting;
  // Dividing by the amount plus one leaves an equal gap at both ends too: from -8 to 8 with 3
  // points the step is 4, giving -4, 0 and 4.
  float step = (x.maxX - x.minX) / float(targetedPointAmount + 1);
  std::vector<engine::Vec2> points;
  float at = x.minX;
  for (int k = 1; k <= targetedPointAmount; ++k) {
    at += step;
    points.push_back({at, x.basePointY});
  }
  data.targetedPoints = std::move(points);
  finished();
}

void LocationTargeting::TargetingYAxis(AbilityData& data, const std::function<void()>& finished) {
  const YAxisTargeting& y = yAxisTargeting;
  // Same spacing upwards: from -3 to 3 with 2 points the step is 2, giving -1 and 1, both at
  // basePointX.
  float step = (y.maxY - y.minY) / float(targetedPointAmount + 1);
  std::vector<engine::Vec2> points;
  float at = y.minY;
  for (int k = 1; k <= targetedPointAmount; ++k) {
    at += step;
    points.push_back({y.basePointX, at});
  }
  data.targetedPoints = std::move(points);
  finished();
}

void LocationTargeting::TargetingAllAxis(AbilityData& data, const std::function<void()>& finished) {
  std::vector<engine::Vec2> points;
  for (int k = 0; k < targetedPointAmount; ++k) {
    // Each coordinate is drawn on its own, so points may lie close together or coincide; the base
    // points play no part.
    float px = engine::Random().Range(xAxisTargeting.minX, xAxisTargeting.maxX);
    float py = engine::Random().Range(yAxisTargeting.minY, yAxisTargeting.maxY);
    points.push_back({px, py});
  }
  data.targetedPoints = std::move(points);
  finished();
}

}  // namespace Kestrow::Ability
