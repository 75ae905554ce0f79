/*
 * Holds at most one requested build index and carries it out in FrameEnd, which empties the live
 * scene and builds the listed one into it. LoadSceneAsync only checks and stores the request. A
 * pending index of -1 means nothing is waiting.
 */
#include "engine/assets/SceneLoader.h"

#include <string>
#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

bool SceneLoader::LoadSceneAsync(int buildIndex, Loaded onLoaded) {
  AssetDatabase* content = scene().assets();
  if (!content) {
    LogError("LoadSceneAsync(", buildIndex, "): the scene has no content attached");
    return false;
  }
  const auto& list = content->sceneList();
  if (buildIndex < 0 || size_t(buildIndex) >= list.size()) {
    LogError("LoadSceneAsync(", buildIndex, "): no scene with that build index (", list.size(), " listed)");
    return false;
  }
  pendingIndex_ = buildIndex;
  pendingLoaded_ = std::move(onLoaded);
  return true;
}

void SceneLoader::FrameEnd() {
  if (pendingIndex_ < 0) return;
  // Both are emptied before the load, so a request made from Awake, OnEnable or onLoaded stays
  // queued for a later FrameEnd.
  const int index = std::exchange(pendingIndex_, -1);
  Loaded onLoaded = std::exchange(pendingLoaded_, {});
  AssetDatabase* content = scene().assets();
  // Looked up again, as the attached content or its list may have changed since the request.
  if (!content || size_t(index) >= content->sceneList().size()) return;
  const std::string id = content->sceneList()[size_t(index)];

  scene().Clear();
  ++loadCount_;
  activeBuildIndex_ = index;
  if (!content->LoadScene(id, scene())) {
    // The same content loaded at start-up, so this is a fault of the build, not of the player.
    LogError("Loading scene '", id, "' failed:\n", content->ErrorReport());
    return;
  }
  if (onLoaded) onLoaded(scene());
}

}  // namespace engine
