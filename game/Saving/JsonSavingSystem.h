#pragma once
// JsonSavingSystem: writes and reads the game's progress as one JSON file per save name, on the
// same object as the SavingWrapper, which picks the name and the moments.
//
// The file's top level holds one member per saveable object (named by its JsonSaveableEntity's
// uniqueIdentifier; see there for what is inside) and "lastSceneBuildIndex". Saving reads the
// file first and replaces members in place, so the progress of objects this build does not load
// survives, and saving twice without a change writes the same bytes. The file itself is kept safe
// by SaveFile: atomic writes, a backup, damaged files moved aside rather than lost.
//
// Saves sit next to the key-value store, in the data folder it is bound to; tests and tools that
// bind the store to a folder of their own take the saves along.
//
// Every call opens, reads or writes and closes its file on the main thread. Between calls the
// system remembers the file it last loaded or wrote (its state, bytes and stamp): while that file
// is still there unchanged, the next save starts from that state and keeps that file as the
// backup without reading and parsing it again, which gives the same bytes as reading it would.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/routine/Routine.h"
#include "game/Saving/SaveFile.h"

namespace engine {
class Scene;
}

namespace Kestrow::Saving {

class JsonSavingSystem : public engine::Component {
 public:
  static constexpr const char* kLastSceneMember = "lastSceneBuildIndex";
  static constexpr float kRestartDelaySeconds = 2;

  // Reads the existing file (or starts empty), captures every saveable object into it and writes
  // it back. False when nothing was written; the reason is on the console.
  bool Save(const std::string& saveFile);
  // Restores every saveable object that has a member in the file. True when the file (or its
  // backup) held something to restore.
  bool Load(const std::string& saveFile);
  // The file's top-level object; an empty one when there is no usable save (see SaveFile).
  engine::Json LoadJsonFromFile(const std::string& saveFile);
  void CaptureAsToken(engine::Json& state);
  void RestoreFromToken(const engine::Json& state);
  bool SaveFileAsJSon(const std::string& saveFile, const engine::Json& state);
  bool SaveFileExists(const std::string& saveFile) const;
  // Whether there is anything to load under this name: the file, or its backup when the file
  // itself was lost.
  bool HasSave(const std::string& saveFile) const;
  // The save's full path; empty for a name IsValidSaveName refuses.
  std::filesystem::path GetPathFromSaveFile(const std::string& saveFile) const;
  // Names of the saves in the folder (file names without ".json"), sorted.
  std::vector<std::string> ListSaves() const;

  // Deletes the save and its backup, clears the key-value store and resets every shared data
  // asset to a new game (ResetAllStats).
  void Delete(const std::string& saveFile);
  // Shows `restartPanel`, deletes, and reloads the active scene kRestartDelaySeconds later.
  // Until then nothing is saved: the scene still holds the old progress, and a save now (the
  // app sent to the background) would bring the deleted game back.
  void DeleteGameWithScene(const std::string& saveFile, engine::GameObject* restartPanel);
  // Reads the file, loads the scene it was written in ("lastSceneBuildIndex"; the active one
  // when the member is missing or names no scene) and restores the file into it.
  engine::Routine LoadLastScene(std::string saveFile);
  void ResetAllStats();

  bool IsRestartPending() const { return restartPending; }
  static std::filesystem::path SaveFolder();

 private:
  engine::Routine DeleteAndReload(std::string saveFile);

  // The file to capture into: the one last loaded or written while it is still there
  // unchanged, else the one on disk as ReadSaveFile finds it.
  SaveRead StartingPoint(const std::filesystem::path& folder, const std::string& saveFile);

  bool restartPending = false;
  struct LastFile {
    std::filesystem::path folder;
    std::string saveFile;
    SaveRead file;
  };
  std::optional<LastFile> lastFile_;
};

// The capture and restore passes over every saveable object the scene has loaded (its objects,
// active or not, and the templates). Capturing into anything but an object starts a new one.
void CaptureSaveables(engine::Scene& scene, engine::Json& state);
void RestoreSaveables(engine::Scene& scene, const engine::Json& state);

// The scene a save was written in: its "lastSceneBuildIndex" when that names a listed scene, else
// (with a console line when the member is there but names none) the active scene.
int LastSceneBuildIndex(engine::Scene& scene, const engine::Json& state);

}  // namespace Kestrow::Saving
