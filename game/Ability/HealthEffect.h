#pragma once
// HealthEffect: damages or heals the targets with the user's ability damage. Instantly: each
// target once (a plain hit, a hit in percent of its health, or a hit on everything in an
// area around it). Continuously, on a timed routine of the user, with the targets looked up
// again at every tick, in one of three rhythms:
//   sequential  short passes over the targets, each target hit once per target per pass
//   moving      a sweep across the aimed box, slice by slice from the left
//   plain       every target in the area every hitRate seconds; over the base effect time
//               that adds up to the full amount
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/Ability/EffectStrategy.h"
#include "game/Combat/TargetingShape.h"
#include "game/Stats/Stat.h"

namespace Kestrow::Ability {

class HealthEffect : public EffectStrategy {
 public:
  struct AreaEffectInTarget {
    bool isAreaEffect = false;
    bool isBodyBased = false;    // any collider counts, not only the feet
    engine::Vec2 areaTolerance;  // added to the target's position
    TargetingShape targetingShape = TargetingShape::Circle;
    float width = 0;
    float height = 0;
    float areaAffectRadius = 0;

    static void DeclareFields(engine::Fields<AreaEffectInTarget>& f) {
      f.Add("isAreaEffect", &AreaEffectInTarget::isAreaEffect);
      f.Add("isBodyBased", &AreaEffectInTarget::isBodyBased);
      f.Add("areaTolerance", &AreaEffectInTarget::areaTolerance);
      f.Add("targetingShape", &AreaEffectInTarget::targetingShape);
      f.Add("width", &AreaEffectInTarget::width);
      f.Add("height", &AreaEffectInTarget::height);
      f.Add("areaAffectRadius", &AreaEffectInTarget::areaAffectRadius);
    }
  };
  struct ContinuousSettings {
    float hitRate = 0.25f;  // seconds between hits
    bool isContinuousEffect = false;
    bool isSequntial = false;

    static void DeclareFields(engine::Fields<ContinuousSettings>& f) {
      f.Add("hitRate", &ContinuousSettings::hitRate);
      f.Add("isContinuousEffect", &ContinuousSettings::isContinuousEffect);
      f.Add("isSequntial", &ContinuousSettings::isSequntial);
    }
  };
  struct PercentageEffectSettings {
    Stats::Stat effectPercenStat = Stats::Stat::AbilityEffectPercentage;  // heals only; damage always uses AbilityEffectPercentage
    bool isPercentageEffect = false;
    bool isOnCurrentHealth = false;  // of the current health instead of the full health

    static void DeclareFields(engine::Fields<PercentageEffectSettings>& f) {
      f.Add("effectPercenStat", &PercentageEffectSettings::effectPercenStat);
      f.Add("isPercentageEffect", &PercentageEffectSettings::isPercentageEffect);
      f.Add("isOnCurrentHealth", &PercentageEffectSettings::isOnCurrentHealth);
    }
  };
  struct MovingEffectArea {
    int fieldDivisionCount = 2;   // slices of the aimed box
    int damageCountPerField = 2;  // hits per slice
    bool isMovingAbility = false;

    static void DeclareFields(engine::Fields<MovingEffectArea>& f) {
      f.Add("fieldDivisionCount", &MovingEffectArea::fieldDivisionCount);
      f.Add("damageCountPerField", &MovingEffectArea::damageCountPerField);
      f.Add("isMovingAbility", &MovingEffectArea::isMovingAbility);
    }
  };

  bool isPositiveEffect = false;  // heals
  float damageRate = 1;           // times the ability damage
  float effectTime = 1;           // seconds, with isCertainEffectTime
  bool isCertainEffectTime = false;
  AreaEffectInTarget areaEffectInTarget;
  ContinuousSettings continuousSettings;
  PercentageEffectSettings percentageEffectSettings;
  MovingEffectArea movingEffectArea;

  // The amount of the latest use, kept on the asset: a routine still running from an earlier
  // use reads it at every tick.
  double healthEffect = 0;

  static void DeclareFields(engine::Fields<HealthEffect>& f);
  void Validate(std::vector<std::string>& problems) const override;

  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;

  void DamageToTargets(engine::GameObject& target, AbilityData& data);
  void HealTarget(engine::GameObject& target, AbilityData& data);

 private:
  void TakeDamageToTargetsInArea(engine::GameObject& target, AbilityData& data);
  void TakeDamageAccordingToPercentage(engine::GameObject& target, AbilityData& data);
  TargetSequence TakeDamageTargetsInCircle(engine::Vec2 centre, AbilityData& data) const;
  TargetSequence TakeDamageTargetsInBox(engine::Vec2 centre, AbilityData& data) const;
  // Hits every existing, living target of `area` with the kept amount.
  void TakeDamageEachTarget(const TargetSequence& area, AbilityData& data);

  engine::Routine ContinuousDamageEffectCoroutine(AbilityDataPtr data);
  engine::Routine SequentialDamage(AbilityDataPtr data, float count, float hitRate);
  engine::Routine MovingDamage(AbilityDataPtr data, float totalTime);
  engine::Routine PlainContinuousDamage(AbilityDataPtr data, float count, float hitRate);
};

}  // namespace Kestrow::Ability
