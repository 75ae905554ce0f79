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
#include "game/GameTypes.h"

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

}  // namespace testsupport
