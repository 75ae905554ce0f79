#pragma once
// MultipleSpawnEffect: puts several copies of a template down at the aimed point at once (a
// burst of fire drops that then fall and scatter by themselves).
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "game/Ability/EffectStrategy.h"

namespace Kestrow::Ability {

class MultipleSpawnEffect : public EffectStrategy {
 public:
  engine::Handle<engine::GameObject> prefabToSpawn;  // template
  float spawningAmount = 0;  // copies per use
  float destroyDelay = -1;   // seconds; not positive: each copy removes itself

  static void DeclareFields(engine::Fields<MultipleSpawnEffect>& f) {
    f.Add("prefabToSpawn", &MultipleSpawnEffect::prefabToSpawn);
    f.Add("spawningAmount", &MultipleSpawnEffect::spawningAmount);
    f.Add("destroyDelay", &MultipleSpawnEffect::destroyDelay);
  }

  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;

 private:
  engine::Routine Effect(AbilityDataPtr data, std::function<void()> finished);
};

}  // namespace Kestrow::Ability
