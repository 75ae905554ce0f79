/*
 * Works in two passes over the targets: the first notes each distinct one's starting and top
 * height, the second starts the lift on those that still exist and have an EnemyController. The
 * finished callback runs in the same call, right after the lifts are started.
 */
#include "game/Ability/WindEffect.h"

#include <vector>

#include "game/Ability/AbilityStats.h"
#include "game/Ability/AffectedList.h"
#include "game/Control/EnemyController.h"

namespace Kestrow::Ability {

void WindEffect::StartEffect(AbilityDataPtr data, std::function<void()> finished) {
  percentageHealthEffect = StatOf(data->GetUser(), effectPercenStat);
  // Heights are taken for everyone first, so each enemy rises from where it stood at the cast.
  struct Lift {
    engine::Handle<engine::GameObject> enemy;
    float firstPoint, topPoint;
  };
  std::vector<Lift> lifts;
  AffectedList seen;
  data->targets.ForEach([&](engine::GameObject& o) {
    if (seen.Contains(o)) return true;
    seen.Add(o);
    float y = o.transform().position().y;
    // An enemy at y 1 with a height of 3.5 gets a top point of 4.5.
    lifts.push_back({engine::Handle<engine::GameObject>(&o), y, y + height});
    return true;
  });
  for (const Lift& lift : lifts) {
    engine::GameObject* o = lift.enemy.get();
    if (!o) continue;
    if (auto* enemy = o->GetComponent<Control::EnemyController>())
      enemy->StartWindEffectCoroutine(lift.firstPoint, lift.topPoint, percentageHealthEffect, data->GetUser());
  }
  if (finished) finished();
}

}  // namespace Kestrow::Ability
