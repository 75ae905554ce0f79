#pragma once
// SpawnWindPrefab: the look of the wind ability. Over the ability's time it scatters wind
// gusts (a template) over a rectangle of the field, one every spawningRate seconds, each
// fading out shortly before the effect ends.
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "game/Ability/EffectStrategy.h"

namespace Kestrow::Ability {

class SpawnWindPrefab : public EffectStrategy {
 public:
  float maxX = 0, minX = 0, maxY = 0, minY = 0;  // where gusts appear
  engine::Handle<engine::GameObject> windPrefab;  // template
  float spawningRate = 0.1f;
  int windAmount = 250;

  // The latest use's gust lifetime, kept on the asset.
  float lifetime = 0;

  static void DeclareFields(engine::Fields<SpawnWindPrefab>& f) {
    f.Add("maxX", &SpawnWindPrefab::maxX);
    f.Add("minX", &SpawnWindPrefab::minX);
    f.Add("maxY", &SpawnWindPrefab::maxY);
    f.Add("minY", &SpawnWindPrefab::minY);
    f.Add("windPrefab", &SpawnWindPrefab::windPrefab);
    f.Add("spawningRate", &SpawnWindPrefab::spawningRate);
    f.Add("windAmount", &SpawnWindPrefab::windAmount);
  }

  void StartEffect(AbilityDataPtr data, std::function<void()> finished) override;

 private:
  engine::Routine SpawnWind(AbilityDataPtr data);
};

}  // namespace Kestrow::Ability
