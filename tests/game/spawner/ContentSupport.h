#pragma once
// Loads the game's real content folder with every type registered, for tests that check the
// authored battle content.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/EngineTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"

namespace spine_test {

inline void RegisterAllTypes() {
  engine::RegisterEngineTypes();
  engine::RegisterRenderTypes();
  engine::RegisterPhysicsTypes();
  engine::RegisterAudioTypes();
  engine::RegisterUiTypes();
  Kestrow::RegisterGameTypes();
}

inline ::testing::AssertionResult LoadGameContent(engine::AssetDatabase& db) {
  RegisterAllTypes();
  if (db.LoadFolder(KESTROW_ASSETS_DIR)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << db.ErrorReport();
}

}  // namespace spine_test
