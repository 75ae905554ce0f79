/*
 * Starts a routine that places gusts at random points one after another, each with a timed
 * destruction, and leaves the completion callback uncalled.
 */
#include "game/Ability/SpawnWindPrefab.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/Ability/AbilityStats.h"

namespace Kestrow::Ability {

void SpawnWindPrefab::StartEffect(AbilityDataPtr data, std::function<void()>) {
  // An effect time of 4 seconds gives gusts of 3.25 seconds.
  lifetime = CurrentEffectTimeOf(data->GetUser()) - 0.75f;
  data->StartCoroutine(SpawnWind(data));
}

engine::Routine SpawnWindPrefab::SpawnWind(AbilityDataPtr data) {
  for (int i = 0; i < windAmount; ++i) {
    // Content that lost its template spawns nothing rather than failing the ability.
    if (!windPrefab) co_return;
    float x = engine::Random().Range(minX, maxX);
    float y = engine::Random().Range(minY, maxY);
    engine::GameObject& gust = data->scene().Instantiate(*windPrefab, engine::Vec2{x, y}, 0);
    data->scene().Destroy(gust, lifetime);
    // The wait spreads the gusts: 250 at 0.1 seconds take about 25 seconds.
    co_await engine::WaitSeconds(spawningRate);
  }
}

}  // namespace Kestrow::Ability
