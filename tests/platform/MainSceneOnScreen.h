#pragma once
// The authored main scene loaded into an off-screen renderer, as a display of that size shows
// it. The display's native size is the window's: the controller asks for it at start, and a
// smaller native size would draw the scene scaled.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "platform/PlatformTestSupport.h"

namespace platformtest {

inline ::testing::AssertionResult LoadMainSceneOnScreen(engine::AssetDatabase& db, engine::Scene& scene, Offscreen& o,
                                                        int w, int h) {
  engine::Screen().SetDeferRequests(false);
  engine::Screen().SetSize(w, h);
  engine::Screen().SetNative(w, h);
  db.Attach(scene);
  scene.System<engine::RenderSystem>().SetRenderer(o.renderer.get());
  scene.System<engine::UiSystem>();
  if (!db.LoadScene("main", scene)) return ::testing::AssertionFailure() << db.ErrorReport();
  return ::testing::AssertionSuccess();
}

}  // namespace platformtest
