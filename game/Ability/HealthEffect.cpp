/*
 * Works out one amount per use from the user's ability damage, then either applies it to the
 * targets at once or starts a routine that deals it over time. The instant path chooses per target
 * between healing, a percentage hit, an area hit and a plain hit. The timed path picks one of
 * three routines, which differ in how they divide the amount and the waiting time. healthEffect is
 * the state they share: StartEffect must set it before any of them reads it.
 */
#include "game/Ability/HealthEffect.h"

#include "game/Ability/AbilityStats.h"
#include "game/Stats/Health.h"
#include "game/Utils/AreaQueries.h"

namespace Kestrow::Ability {

namespace {

// One traversal, kept as handles, for routines that wait between the elements of a pass.
std::vector<engine::Handle<engine::GameObject>> Snapshot(const TargetSequence& targets) {
  // Handles can be tested after a wait, when an object may have been destroyed; a plain reference
  // kept that long could dangle.
  std::vector<engine::Handle<engine::GameObject>> out;
  targets.ForEach([&out](engine::GameObject& o) {
    out.emplace_back(o);
    return true;
  });
  return out;
}

}  // namespace

void HealthEffect::DeclareFields(engine::Fields<HealthEffect>& f) {
  f.Add("isPositiveEffect", &HealthEffect::isPositiveEffect);
  f.Add("damageRate", &HealthEffect::damageRate);
  f.Add("effectTime", &HealthEffect::effectTime);
  f.Add("isCertainEffectTime", &HealthEffect::isCertainEffectTime);
  f.Add("areaEffectInTarget", &HealthEffect::areaEffectInTarget);
  f.Add("continuousSettings", &HealthEffect::continuousSettings);
  f.Add("percentageEffectSettings", &HealthEffect::percentageEffectSettings);
  f.Add("movingEffectArea", &HealthEffect::movingEffectArea);
}

void HealthEffect::Validate(std::vector<std::string>& problems) const {
  // hitRate is both the wait between hits and the divisor that gives the number of hits, so zero
  // would leave that number without a bound.
  if (continuousSettings.isContinuousEffect && continuousSettings.hitRate <= 0)
    problems.push_back("continuousSettings.hitRate must be above 0 for a continuous effect");
  // Both counts are divisors in MovingDamage.
  if (movingEffectArea.isMovingAbility &&
      (movingEffectArea.fieldDivisionCount < 1 || movingEffectArea.damageCountPerField < 1))
    problems.push_back("movingEffectArea needs at least one slice and one hit per slice");
}

void HealthEffect::StartEffect(AbilityDataPtr data, std::function<void()> finished) {
  // An ability damage of 40 with a damageRate of 1.5 gives 60.
  healthEffect = AbilityDamageOf(data->GetUser()) * double(damageRate);
  if (continuousSettings.isContinuousEffect) {
    data->StartCoroutine(ContinuousDamageEffectCoroutine(data));
    return;
  }
  data->targets.ForEach([this, &data](engine::GameObject& target) {
    // A target without Health is passed over entirely, so it does not become the centre of an area
    // hit either.
    if (target.GetComponent<Stats::Health>()) {
      if (isPositiveEffect) HealTarget(target, *data);
      else DamageToTargets(target, *data);
    }
    return true;
  });
  if (finished) finished();
}

void HealthEffect::HealTarget(engine::GameObject& target, AbilityData& data) {
  auto* health = target.GetComponent<Stats::Health>();
  if (!health) return;
  double amount = healthEffect;
  // The percentage replaces healthEffect, so damageRate has no say in it. With a stat of 15, a
  // target of 200 full health and 80 current health is healed by 30, or by 12 with
  // isOnCurrentHealth.
  if (percentageEffectSettings.isPercentageEffect) {
    double base = percentageEffectSettings.isOnCurrentHealth ? health->GetHealthPoints() : health->GetInitialHealth();
    amount = base * double(StatOf(data.GetUser(), percentageEffectSettings.effectPercenStat)) / 100;
  }
  health->Heal(amount, data.GetUser());
}

// The order of the tests sets the precedence: with both flags on, the percentage hit wins and the
// area is ignored.
void HealthEffect::DamageToTargets(engine::GameObject& target, AbilityData& data) {
  if (percentageEffectSettings.isPercentageEffect) return TakeDamageAccordingToPercentage(target, data);
  if (areaEffectInTarget.isAreaEffect) return TakeDamageToTargetsInArea(target, data);
  if (auto* health = target.GetComponent<Stats::Health>()) health->TakeDamage(data.GetUser(), healthEffect);
}

void HealthEffect::TakeDamageAccordingToPercentage(engine::GameObject& target, AbilityData& data) {
  auto* health = target.GetComponent<Stats::Health>();
  if (!health) return;
  // At 25 percent, a target with 400 points takes 100. Based on current health, the same hit at
  // 300 points would be 75, so repeated hits shrink; based on full health they stay equal.
  double base = percentageEffectSettings.isOnCurrentHealth ? health->GetHealthPoints() : health->GetInitialHealth();
  // Damage always goes by the effect percentage, whatever stat the asset names for heals.
  double amount = base * double(StatOf(data.GetUser(), Stats::Stat::AbilityEffectPercentage)) / 100;
  health->TakeDamage(data.GetUser(), amount);
}

// The target gets no hit of its own here; it is hurt only if the query around the shifted centre
// finds it.
void HealthEffect::TakeDamageToTargetsInArea(engine::GameObject& target, AbilityData& data) {
  // Each target has its own area: an enemy inside two of them is hit twice.
  engine::Vec2 centre = target.transform().position() + areaEffectInTarget.areaTolerance;
  TakeDamageEachTarget(areaEffectInTarget.targetingShape == TargetingShape::Box ? TakeDamageTargetsInBox(centre, data)
                                                                                : TakeDamageTargetsInCircle(centre, data),
                       data);
}

TargetSequence HealthEffect::TakeDamageTargetsInCircle(engine::Vec2 centre, AbilityData& data) const {
  const AreaEffectInTarget& a = areaEffectInTarget;
  return TargetSequence::FromQuery(
      a.isBodyBased ? Utils::GetGameObjectsInRadiusFromBody(data.scene(), centre, a.areaAffectRadius, "Enemy")
                    : Utils::GetGameObjectsInRadiusFromFeet(data.scene(), centre, a.areaAffectRadius, "Enemy"));
}

TargetSequence HealthEffect::TakeDamageTargetsInBox(engine::Vec2 centre, AbilityData& data) const {
  const AreaEffectInTarget& a = areaEffectInTarget;
  return TargetSequence::FromQuery(
      a.isBodyBased ? Utils::GetGameobjectsBoxFromBody(data.scene(), centre, a.width, a.height, 0, "Enemy")
                    : Utils::GetGameObjectsInBoxFromFeet(data.scene(), centre, a.width, a.height, 0, "Enemy"));
}

void HealthEffect::TakeDamageEachTarget(const TargetSequence& area, AbilityData& data) {
  area.ForEach([this, &data](engine::GameObject& o) {
    auto* health = o.GetComponent<Stats::Health>();
    // An enemy killed through one target's area can turn up again in the next target's area, hence
    // the test for the dead.
    if (health && !health->IsDead()) health->TakeDamage(data.GetUser(), healthEffect);
    return true;
  });
}

engine::Routine HealthEffect::ContinuousDamageEffectCoroutine(AbilityDataPtr data) {
  float hitRate = continuousSettings.hitRate;
  float totalTime = isCertainEffectTime ? effectTime : CurrentEffectTimeOf(data->GetUser());
  // count stays a fraction and the loops run while i is below it, so a part counts as a whole
  // turn: 1 s at a hitRate of 0.3 gives 3.33 and, in the plain rhythm, 4 hits.
  float count = totalTime / hitRate;
  if (continuousSettings.isSequntial) co_await SequentialDamage(data, count, hitRate);
  else if (movingEffectArea.isMovingAbility) co_await MovingDamage(data, totalTime);
  else co_await PlainContinuousDamage(data, count, hitRate);
}

// A count of 8 gives 8 / 3 = 2.67, so 3 rounds. With 2 targets and a hitRate of 0.25, a round is 2
// passes of 2 hits, 0.125 s apart, and lasts 0.5 s. Each hit deals the full healthEffect. A round
// that finds no targets has no passes and no wait.
engine::Routine HealthEffect::SequentialDamage(AbilityDataPtr data, float count, float hitRate) {
  for (float i = 0; i < count / 3; ++i) {
    size_t n = data->targets.Count();
    for (size_t pass = 0; pass < n; ++pass) {
      for (const engine::Handle<engine::GameObject>& target : Snapshot(data->targets)) {
        // A target destroyed during an earlier wait is skipped together with its own wait.
        if (!target) continue;
        if (auto* health = target->GetComponent<Stats::Health>()) health->TakeDamage(data->GetUser(), healthEffect);
        co_await engine::WaitSeconds(hitRate / float(n));
      }
    }
  }
}

// totalTime only steps the loop through the slices; the pace comes from sweep, so a longer current
// effect time does not slow the movement. With 2 slices, 2 hits each and a sweep of 1 s, hits are
// 0.25 s apart. Each deals half of healthEffect, so an enemy that stays in one slice for both hits
// takes the full amount.
engine::Routine HealthEffect::MovingDamage(AbilityDataPtr data, float totalTime) {
  float sweep = isCertainEffectTime ? effectTime : BaseEffectTimeOf(data->GetUser());
  int n = movingEffectArea.fieldDivisionCount;
  int m = movingEffectArea.damageCountPerField;
  int slice = 1;
  for (float t = 0; t < totalTime; t += totalTime / float(n)) {
    for (int hit = 0; hit < m; ++hit) {
      // The slice is looked up anew for each hit, so an enemy that has left it is spared the next
      // one. Slices are numbered from 1.
      data->GetTargetsInCertainArea(n, slice).ForEach([this, &data, m](engine::GameObject& o) {
        if (auto* health = o.GetComponent<Stats::Health>()) health->TakeDamage(data->GetUser(), healthEffect / m);
        return true;
      });
      co_await engine::WaitSeconds(sweep / float(n) / float(m));
    }
    ++slice;
  }
}

// With an amount of 100, a base effect time of 2 s and a hitRate of 0.25, each hit deals 100 / 8 =
// 12.5; a current effect time of 3 s then makes 12 hits and 150 in all. The division changes
// healthEffect itself, so it must stay outside the loop.
engine::Routine HealthEffect::PlainContinuousDamage(AbilityDataPtr data, float count, float hitRate) {
  // Spread over the base effect time: a character whose effect lasts longer with its level
  // keeps this per-hit amount and deals more in all.
  healthEffect /= double(BaseEffectTimeOf(data->GetUser()) / hitRate);
  for (float i = 0; i < count; ++i) {
    // No wait happens inside this traversal, so it can use the objects directly, without a
    // Snapshot.
    data->targets.ForEach([this, &data](engine::GameObject& o) {
      if (auto* health = o.GetComponent<Stats::Health>()) health->TakeDamage(data->GetUser(), healthEffect);
      return true;
    });
    co_await engine::WaitSeconds(hitRate);
  }
}

}  // namespace Kestrow::Ability
