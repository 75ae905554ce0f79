#pragma once
// SpawnTargetPrefabEffect: puts a template down at the aimed point (a poison cloud, a
// scorch mark, a rune on the ground). The point may be pinned on one axis: on a fixed x
// (the aimed height) or on a fixed y (the aimed x, on the ground line, say). The object
// stays for the user's effect time, for a fixed delay, or for good (it removes itself).
#include <string_view>
#include <utility>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "game/Ability/EffectStrategy.h"

namespace Kestrow::Ability {

enum class TargetPoint { AxisY = 0, AxisX = 1 };

class SpawnTargetPrefabEffect : public EffectStrategy {
 public:
  struct TargetPointSettings {
    TargetPoint targetPoint = TargetPoint::AxisY;
    float pointX = 0;  // the x used with AxisX
    float pointY = 0;  // the y used with AxisY
    bool hasCertainPoint = false;

    static void DeclareFields(engine::Fields<TargetPointSettings>& f) {
      f.Add("targetPoint", &TargetPointSettings::targetPoint);
      f.Add("pointX", &TargetPointSettings::pointX);
      f.Add("pointY", &TargetPointSettings::pointY);
      f.Add("hasCertainPoint", &TargetPointSettings::hasCertainPoint);
    }
  };

  engine::Handle<engine::GameObject> prefabToSpawn;  // template
  float destroyDelay = -1;          // seconds; not positive: the object is left alone
  bool destroyAfterEffect = false;  // lasts the user's current effect time instead
  engine::Vec2 transformTolerance;  // added to the aimed point when no axis is pinned
  bool hasTargetTolerance = false;  // wait 0.01 s first, so the aim of this frame has settled
  TargetPointSettings targetPointSettings;

  static void DeclareFields(engine::Fields<SpawnTargetPrefabEffect>& f) {
    f.Add("prefabToSpawn", &SpawnTargetPrefabEffect::prefabToSpawn);
    f.Add("destroyDelay", &SpawnTargetPrefabEffect::destroyDelay);
    f.Add("destroyAfterEffect", &SpawnTargetPrefabEffect::destroyAfterEffect);
    f.Add("transformTolerance", &SpawnTargetPrefabEffect::transformTolerance);
    f.Add("hasTargetTolerance", &SpawnTargetPrefabEffect::hasTargetTolerance);
    f.Add("targetPointSettings", &SpawnTargetPrefabEffect::targetPointSettings);
  }

  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;

  // Where the object goes for a use aimed at `targetedPoint`.
  engine::Vec2 SpawnPoint(engine::Vec2 targetedPoint) const;

 private:
  engine::Routine Effect(AbilityDataPtr data, std::function<void()> finished);
};

}  // namespace Kestrow::Ability

template <>
struct engine::EnumTraits<Kestrow::Ability::TargetPoint> {
  static constexpr std::pair<std::string_view, Kestrow::Ability::TargetPoint> values[] = {
      {"AxisY", Kestrow::Ability::TargetPoint::AxisY}, {"AxisX", Kestrow::Ability::TargetPoint::AxisX}};
};
