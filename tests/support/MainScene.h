#pragma once
// The real content and the main scene, loaded headless for tests that play the game as
// shipped: every type registered, sounds recorded by `mixer`, the random source seeded.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/GameTypes.h"
#include "game/Stats/Health.h"

namespace testsupport {

inline ::testing::AssertionResult LoadMainScene(engine::AssetDatabase& db, engine::Scene& scene,
                                                engine::RecordingMixer& mixer, uint64_t seed) {
  engine::RegisterEngineTypes();
  Kestrow::RegisterGameTypes();
  if (!db.LoadFolder(KESTROW_ASSETS_DIR)) return ::testing::AssertionFailure() << db.ErrorReport();
  scene.System<engine::AudioSystem>().SetMixer(&mixer);
  engine::Random().Seed(seed);
  if (!db.LoadScene("main", scene)) return ::testing::AssertionFailure() << db.ErrorReport();
  return ::testing::AssertionSuccess();
}

// Fells every living enemy of the scene at once (battles won without a fight).
inline void FellEveryEnemy(engine::Scene& scene) {
  for (engine::GameObject* enemy : scene.FindGameObjectsWithTag("Enemy"))
    if (auto* health = enemy->GetComponent<Kestrow::Stats::Health>(); health && !health->IsDead())
      health->TakeDamage(nullptr, 1e9);
}

}  // namespace testsupport
