/*
 * Merges the scene's saveable state into one JSON file per save name and puts it back. A save goes
 * from StartingPoint, which supplies the remembered or on-disk state, through CaptureSaveables,
 * which overwrites members in it, to WriteSaveBytes; a load goes through ReadSaveFile and then
 * RestoreSaveables. Both leave the file's content in lastFile_ for the next save. restartPending
 * blocks Save between a delete and the scene reload. The capture and restore passes are free
 * functions, so LoadLastScene can run them on a newly loaded scene.
 */
#include "game/Saving/JsonSavingSystem.h"

#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Saving/JsonSaveableEntity.h"
#include "game/Saving/ResetAllStats.h"
#include "game/Saving/SaveFile.h"
#include "game/Saving/SaveName.h"

namespace Kestrow::Saving {

namespace fs = std::filesystem;
using engine::Json;

// ---- capture and restore -------------------------------------------------------------------

// Both passes look every saveable object up in the file's top level through one index: the
// ordered object's own search is linear, and a file may hold any number of members.
void CaptureSaveables(engine::Scene& scene, Json& state) {
  if (!state.is_object()) state = Json::object();
  engine::JsonMemberIndex members(state);
  const auto entities = scene.FindObjectsOfTypeAll<JsonSaveableEntity>();
  // One more than the entities, for the last-scene member set at the end.
  members.Reserve(entities.size() + 1);
  for (JsonSaveableEntity* entity : entities) {
    const std::string& id = entity->GetUniqueIdentifier();
    // Set keeps an existing member where it is and appends a new one.
    members.Set(id, entity->CaptureAsJtoken(members.Find(id)));
  }
  // Set after the entities, so it would replace the member of an entity with this same identifier;
  // JsonSaveableEntity::Validate reports such a name.
  members.Set(JsonSavingSystem::kLastSceneMember, scene.System<engine::SceneLoader>().activeSceneBuildIndex());
}

void RestoreSaveables(engine::Scene& scene, const Json& state) {
  if (!state.is_object()) return;
  const auto members = engine::IndexMembers(state);
  for (JsonSaveableEntity* entity : scene.FindObjectsOfTypeAll<JsonSaveableEntity>())
    if (auto member = members.find(entity->GetUniqueIdentifier()); member != members.end())
      entity->RestoreFromJToken(*member->second);
  // Runs for every entity, with or without a member in the file, and only after all values are in
  // place. The scene is asked again, so the list reflects what the first pass left behind.
  for (JsonSaveableEntity* entity : scene.FindObjectsOfTypeAll<JsonSaveableEntity>()) entity->RestoreFinished();
}

void JsonSavingSystem::CaptureAsToken(Json& state) { CaptureSaveables(scene(), state); }

void JsonSavingSystem::RestoreFromToken(const Json& state) { RestoreSaveables(scene(), state); }

// ---- files ---------------------------------------------------------------------------------

fs::path JsonSavingSystem::SaveFolder() { return engine::DefaultKeyValueStore().folder(); }

fs::path JsonSavingSystem::GetPathFromSaveFile(const std::string& saveFile) const {
  if (!CheckSaveName(saveFile, "GetPathFromSaveFile")) return {};
  return SaveFolder() / SaveFileName(saveFile);
}

bool JsonSavingSystem::SaveFileExists(const std::string& saveFile) const {
  return IsValidSaveName(saveFile) && engine::FileExists(SaveFolder(), SaveFileName(saveFile));
}

bool JsonSavingSystem::HasSave(const std::string& saveFile) const {
  return SaveFileExists(saveFile) ||
         (IsValidSaveName(saveFile) && engine::FileExists(SaveFolder(), BackupFileName(saveFile)));
}

std::vector<std::string> JsonSavingSystem::ListSaves() const {
  std::vector<std::string> names = engine::ListFiles(SaveFolder(), ".json");
  // Cuts the five characters of ".json": "slot1.json" has ten and becomes "slot1".
  for (std::string& name : names) name.resize(name.size() - 5);
  return names;
}

Json JsonSavingSystem::LoadJsonFromFile(const std::string& saveFile) {
  if (!CheckSaveName(saveFile, "LoadJsonFromFile")) return Json::object();
  return ReadSaveFile(SaveFolder(), saveFile).state;
}

// Writes the state as given, without merging in members of the existing file. lastFile_ is not
// updated here; the stamp comparison in StartingPoint decides whether it still fits.
bool JsonSavingSystem::SaveFileAsJSon(const std::string& saveFile, const Json& state) {
  if (!CheckSaveName(saveFile, "SaveFileAsJSon")) return false;
  const fs::path folder = SaveFolder();
  engine::LogInfo("Saving to ", (folder / SaveFileName(saveFile)).string());
  engine::FileResult written = WriteSaveFile(folder, saveFile, state);
  if (!written) engine::LogError("The game was not saved: ", written.error);
  return written.ok;
}

bool JsonSavingSystem::Save(const std::string& saveFile) {
  if (restartPending) {
    engine::LogWarning("Not saving: the game was deleted and restarts in a moment");
    return false;
  }
  if (!CheckSaveName(saveFile, "Save")) return false;
  const fs::path folder = SaveFolder();
  SaveRead file = StartingPoint(folder, saveFile);
  CaptureAsToken(file.state);
  std::string bytes = SaveText(file.state);
  engine::LogInfo("Saving to ", (folder / SaveFileName(saveFile)).string());
  engine::FileStamp stamp;
  engine::FileResult written = WriteSaveBytes(folder, saveFile, bytes, &file, kJsonSaveFormat, &stamp);
  if (!written) {
    engine::LogError("The game was not saved: ", written.error);
    return false;
  }
  // Now `file` describes what was just written: state, bytes and stamp together. This happens only
  // after a successful write; on failure lastFile_ stays empty, because StartingPoint emptied it,
  // and the next save reads the disk again.
  file.from = SaveRead::From::File;
  file.bytes = std::move(bytes);
  file.stamp = stamp;
  lastFile_ = LastFile{folder, saveFile, std::move(file)};
  return true;
}

SaveRead JsonSavingSystem::StartingPoint(const fs::path& folder, const std::string& saveFile) {
  // Moving from an optional leaves it engaged, hence the explicit reset. Save changes the returned
  // state at once, so it must not stay remembered as the file's content. Folder, name and stamp
  // all have to match: saving "slot2" after "slot1" forgets "slot1" and reads "slot2" from disk.
  std::optional<LastFile> last = std::move(lastFile_);
  lastFile_.reset();
  if (last && last->folder == folder && last->saveFile == saveFile &&
      engine::StampOfFile(folder, SaveFileName(saveFile)) == last->file.stamp)
    return std::move(last->file);
  return ReadSaveFile(folder, saveFile);
}

bool JsonSavingSystem::Load(const std::string& saveFile) {
  if (!CheckSaveName(saveFile, "LoadJsonFromFile")) {
    // Restoring an empty object changes no entity's values but still calls RestoreFinished on each
    // of them.
    RestoreFromToken(Json::object());
    return false;
  }
  // The file remembered before is let go first: its memory serves the one read now.
  lastFile_.reset();
  const fs::path folder = SaveFolder();
  SaveRead file = ReadSaveFile(folder, saveFile);
  RestoreFromToken(file.state);
  // Worked out before `file` may be moved into lastFile_ below. True means the file had some
  // member, even if no entity in the scene matched it.
  const bool restoredAny = file.state.is_object() && !file.state.empty();
  // Restoring only reads the state: it is still the file's, and the next save can start from it.
  if (file.from == SaveRead::From::File) lastFile_ = LastFile{folder, saveFile, std::move(file)};
  return restoredAny;
}

// ---- deleting ------------------------------------------------------------------------------

void JsonSavingSystem::Delete(const std::string& saveFile) {
  lastFile_.reset();
  if (CheckSaveName(saveFile, "Delete")) {
    const fs::path folder = SaveFolder();
    // The backup goes too, or the next start would bring the deleted game back from it.
    for (const std::string& file : {SaveFileName(saveFile), BackupFileName(saveFile)})
      if (engine::FileResult removed = engine::RemoveFile(folder, file); !removed)
        engine::LogError("Could not delete ", file, ": ", removed.error);
  }
  // Reached even when the name was refused or a file could not be removed, so the store and the
  // stats are reset regardless.
  engine::DefaultKeyValueStore().DeleteAll();
  ResetAllStats();
}

// Inside the class the plain name finds this member, so the free function needs its namespace.
void JsonSavingSystem::ResetAllStats() { Saving::ResetAllStats(scene()); }

void JsonSavingSystem::DeleteGameWithScene(const std::string& saveFile, engine::GameObject* restartPanel) {
  if (restartPanel) restartPanel->SetActive(true);
  StartRoutine(DeleteAndReload(saveFile));
}

// Takes the name by value, because a coroutine keeps a reference parameter as a reference and the
// caller's string may be gone when it runs.
engine::Routine JsonSavingSystem::DeleteAndReload(std::string saveFile) {
  restartPending = true;
  Delete(saveFile);
  engine::SceneLoader& loader = scene().System<engine::SceneLoader>();
  const int buildIndex = loader.activeSceneBuildIndex();
  co_await engine::WaitSeconds(kRestartDelaySeconds);
  // Without a scene to reload the old objects stay; better to let them save again than to lose
  // every later change.
  if (!loader.LoadSceneAsync(buildIndex)) restartPending = false;
}

engine::Routine JsonSavingSystem::LoadLastScene(std::string saveFile) {
  Json state = LoadJsonFromFile(saveFile);
  // Has to be read before the state is moved into the callback. The callback owns that state and
  // does not capture this component, so it needs only the scene it is handed.
  const int buildIndex = LastSceneBuildIndex(scene(), state);
  scene().System<engine::SceneLoader>().LoadSceneAsync(
      buildIndex, [state = std::move(state)](engine::Scene& loaded) { RestoreSaveables(loaded, state); });
  // Nothing is awaited here; this statement is what makes the function a coroutine that can return
  // a Routine.
  co_return;
}

int LastSceneBuildIndex(engine::Scene& scene, const Json& state) {
  int buildIndex = scene.System<engine::SceneLoader>().activeSceneBuildIndex();
  if (auto last = state.find(JsonSavingSystem::kLastSceneMember); last != state.end()) {
    const size_t scenes = scene.assets() ? scene.assets()->sceneList().size() : 0;
    // With three scenes listed, 0 to 2 are accepted, while 3, -1, 1.0 and "1" fall back to the
    // active scene with a warning. An unsigned value too large for int64_t turns negative and is
    // refused too. Without an asset database the count is 0, so no index passes.
    if (last->is_number_integer() && last->get<int64_t>() >= 0 && uint64_t(last->get<int64_t>()) < scenes)
      buildIndex = int(last->get<int64_t>());
    else
      engine::LogWarning("Save \"", JsonSavingSystem::kLastSceneMember, "\" ", ForConsole(*last),
                         " names no scene; loading the active one");
  }
  return buildIndex;
}

}  // namespace Kestrow::Saving
