/*
 * Saves by merging: the file's state is read, the members of active saveable objects are replaced
 * in it, and the whole is written back. Loading goes the other way, either into the current scene
 * or, through a callback, into one the scene loader brings up. Deleting removes the files, resets
 * the shared assets and asks for a reload, and restartPending then blocks Save so that the old
 * objects cannot write their progress back.
 */
#include "game/Saving/SavingSystem.h"

#include <filesystem>
#include <utility>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/Files.h"
#include "game/Saving/BinarySaveFormat.h"
#include "game/Saving/JsonSavingSystem.h"
#include "game/Saving/ResetAllStats.h"
#include "game/Saving/SaveFile.h"
#include "game/Saving/SaveName.h"
#include "game/Saving/SaveableEntity.h"

namespace Kestrow::Saving {

namespace fs = std::filesystem;
using engine::Json;

namespace {

// Takes the scene as a parameter and needs no SavingSystem, so the load callback can use it on the
// new scene.
void RestoreActive(engine::Scene& scene, const Json& state) {
  if (!state.is_object()) return;
  for (SaveableEntity* entity : scene.FindObjectsOfType<SaveableEntity>()) {
    auto member = state.find(entity->GetUniqueIdentifier());
    if (member != state.end()) entity->RestoreState(*member);
  }
}

}  // namespace

void SavingSystem::CaptureState(Json& state) {
  if (!state.is_object()) state = Json::object();
  for (SaveableEntity* entity : scene().FindObjectsOfType<SaveableEntity>()) {
    const std::string& id = entity->GetUniqueIdentifier();
    auto previous = state.find(id);
    // The old value is passed by pointer into state, so the capture is completed before state[id]
    // may insert a member and move the others. If the file holds A and B and only A is active, A
    // is replaced and B stays as it was.
    Json captured = entity->CaptureState(previous != state.end() ? &*previous : nullptr);
    state[id] = std::move(captured);
  }
  // Written after the entities, so this member holds the scene index whatever their identifiers
  // are.
  state[JsonSavingSystem::kLastSceneMember] = scene().System<engine::SceneLoader>().activeSceneBuildIndex();
}

void SavingSystem::RestoreState(const Json& state) { RestoreActive(scene(), state); }

Json SavingSystem::LoadFile(const std::string& saveFile) {
  if (!CheckSaveName(saveFile, "Binary load")) return Json::object();
  return ReadSaveFile(JsonSavingSystem::SaveFolder(), saveFile, kBinarySaveFormat).state;
}

bool SavingSystem::Save(const std::string& saveFile) {
  if (restartPending) {
    engine::LogWarning("Not saving: the game was deleted and restarts at the end of the frame");
    return false;
  }
  // Checked before LoadFile, which answers a refused name with an empty object that would look
  // like a new save.
  if (!CheckSaveName(saveFile, "Binary save")) return false;
  Json state = LoadFile(saveFile);
  CaptureState(state);
  const fs::path folder = JsonSavingSystem::SaveFolder();
  engine::LogInfo("Saving to ", (folder / SaveFileName(saveFile, kBinarySaveFormat)).string());
  engine::FileResult written = WriteSaveFile(folder, saveFile, state, kBinarySaveFormat);
  if (!written) engine::LogError("The game was not saved: ", written.error);
  return written.ok;
}

// With no usable save the state is an empty object, so no member matches and the scene is left
// unchanged.
void SavingSystem::Load(const std::string& saveFile) { RestoreState(LoadFile(saveFile)); }

engine::Routine SavingSystem::LoadLastScene(std::string saveFile) {
  Json state = LoadFile(saveFile);
  // The index is read before the state is moved into the callback, which owns it until the new
  // scene is loaded.
  const int buildIndex = LastSceneBuildIndex(scene(), state);
  scene().System<engine::SceneLoader>().LoadSceneAsync(
      buildIndex, [state = std::move(state)](engine::Scene& loaded) { RestoreActive(loaded, state); });
  co_return;
}

void SavingSystem::Delete(const std::string& saveFile) {
  engine::SceneLoader& loader = scene().System<engine::SceneLoader>();
  const int buildIndex = loader.activeSceneBuildIndex();
  // A refused name skips only the file removal; the reset and the reload still happen.
  if (CheckSaveName(saveFile, "Binary delete")) {
    const fs::path folder = JsonSavingSystem::SaveFolder();
    for (const std::string& file : {SaveFileName(saveFile, kBinarySaveFormat), BackupFileName(saveFile, kBinarySaveFormat)})
      if (engine::FileResult removed = engine::RemoveFile(folder, file); !removed)
        engine::LogError("Could not delete ", file, ": ", removed.error);
  }
  ResetAllStats();
  // Not from inside this call: the reload frees every object of the scene, this one included.
  // It happens at the end of the frame; until then nothing is saved.
  restartPending = loader.LoadSceneAsync(buildIndex);
}

// The shared steps, in their order. Unlike the JSON delete, every buyable character is un-bought,
// the starters too, and supporter modifiers are left as they are (special-stat levels go back
// with each shop character).
void SavingSystem::ResetAllStats() {
  // Shared by the shop and tower steps: the shop step skips a class already listed, so an asset
  // shared by several objects is reset once.
  ResetSteps::ClassList classList;
  ResetSteps::ResetShopCharacters(scene(), classList, /*keepStarters=*/false);
  ResetSteps::ResetEnemies(scene());
  ResetSteps::ResetTowerStats(scene(), classList);
  // Comes after the tower step, which restores the health that the bar shows.
  ResetSteps::RefreshHealthBar(scene());
}

}  // namespace Kestrow::Saving
