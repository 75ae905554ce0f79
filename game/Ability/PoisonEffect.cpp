/*
 * Works out the tick count and the damage per tick from the user's stats, then runs a routine that
 * applies them to the targets. The amounts are members which the routine reads at each pass, so
 * they must be set before it starts.
 */
#include "game/Ability/PoisonEffect.h"

#include <cmath>

#include "game/Ability/AbilityStats.h"
#include "game/Control/EnemyController.h"
#include "game/Stats/Health.h"

namespace Kestrow::Ability {

void PoisonEffect::StartEffect(AbilityDataPtr data, std::function<void()> finished) {
  firstEffectTime = BaseEffectTimeOf(data->GetUser());
  totalEffectTime = CurrentEffectTimeOf(data->GetUser());
  count = totalEffectTime * 10;
  // With a base time of 3 s and an ability damage of 60, each tick deals 60 / 30 = 2. A longer
  // current time adds ticks of that same size.
  damage = AbilityDamageOf(data->GetUser()) / double(firstEffectTime * 10);
  data->StartCoroutine(PoisonTargets(data, std::move(finished)));
}

engine::Routine PoisonEffect::PoisonTargets(AbilityDataPtr data, std::function<void()> finished) {
  for (float i = 0; i < addingTargetTime * 10; ++i) {
    data->targets.ForEach([this, &data](engine::GameObject& o) {
      auto* enemy = o.GetComponent<Control::EnemyController>();
      auto* health = o.GetComponent<Stats::Health>();
      // An enemy without a Health counts as living here.
      if (enemy && !(health && health->IsDead()))
        // Whole ticks: 3.1 s of effect is 31 ticks, not 30.99.
        enemy->StartPoisonEffect(data->GetUser(), damage, int(std::lround(count)), poisonDelay, effectIcon);
      return true;
    });
    co_await engine::WaitSeconds(0.1f);
  }
  if (finished) finished();
}

}  // namespace Kestrow::Ability
