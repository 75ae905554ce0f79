#pragma once
// Scene loading by build index: the scenes listed in project.json's "scenes", index 0 first.
//
// A load asked for during a frame takes effect at the very end of that frame (after the destroy
// queue): every object of the scene goes through OnDisable/OnDestroy and is freed, then the
// scene's authored objects are built again from the content, as at start-up. Data assets and
// templates are not rebuilt: they keep whatever the run did to them. The scene's systems
// (physics, rendering, audio, this one) stay.
//
//   scene.System<engine::SceneLoader>().LoadSceneAsync(0);
//
// The Scene object itself is kept, so handles to the old objects read as empty afterwards and
// a frame driver holding the scene goes on stepping the new content. Main thread only.
#include <functional>

#include "engine/core/SceneSystem.h"

namespace engine {

class SceneLoader : public SceneSystem {
 public:
  using Loaded = std::function<void(Scene&)>;

  explicit SceneLoader(Scene& scene) : SceneSystem(scene) {}

  // Queues the scene at `buildIndex`; `onLoaded` runs once its objects are created and awake,
  // before any of them starts. A second request in the same frame replaces the first. False
  // (with an error on the console) when no content is attached or the index is not listed.
  bool LoadSceneAsync(int buildIndex, Loaded onLoaded = {});

  // The build index of the scene this loader last loaded; 0 (the scene the app starts with)
  // until then.
  int activeSceneBuildIndex() const { return activeBuildIndex_; }
  bool loadPending() const { return pendingIndex_ >= 0; }
  // How many loads were carried out (tests and tools).
  int loadCount() const { return loadCount_; }

  void FrameEnd() override;

 private:
  int activeBuildIndex_ = 0;
  int pendingIndex_ = -1;
  Loaded pendingLoaded_;
  int loadCount_ = 0;
};

}  // namespace engine
