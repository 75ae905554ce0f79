#pragma once
// SavingSystem: the binary back end of the save, beside the JSON one (JsonSavingSystem). The game
// itself saves through SavingWrapper and the JSON system only; this one is a complete alternative
// with the same shape, kept working and tested headless.
//
// One file per save name, "<name>.sav" in the data folder, in the closed format of
// BinarySaveFormat.h: the same members as the JSON save (each saveable object's id -> {qualified
// class -> value}, "lastSceneBuildIndex"). Only objects present and active in the scene take
// part, through their SaveableEntity and ISaveable components; templates and inactive objects
// keep their state. The file is kept safe the way the JSON one is (SaveFile.h): atomic writes,
// "<name>.sav.bak", damaged files moved aside as ".corrupt-N" and never written over.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/routine/Routine.h"

namespace Kestrow::Saving {

class SavingSystem : public engine::Component {
 public:
  // Reads the existing file (or starts empty), captures every active saveable object into it and
  // writes it back. False when nothing was written; the reason is on the console.
  bool Save(const std::string& saveFile);
  // Restores every active saveable object that has a member in the file.
  void Load(const std::string& saveFile);
  // Loads the scene the file was written in ("lastSceneBuildIndex"; the active one when the
  // member is missing or names no scene) and restores the file into it.
  engine::Routine LoadLastScene(std::string saveFile);
  // Deletes the file and its backup, resets the shared data assets (ResetAllStats) and reloads
  // the active scene at the end of the frame. The key-value store is left as it is. Until the
  // reload nothing is saved: the old objects still hold the deleted progress.
  void Delete(const std::string& saveFile);
  void ResetAllStats();

  bool IsRestartPending() const { return restartPending; }

  // The file's state; an empty object when there is no usable save.
  engine::Json LoadFile(const std::string& saveFile);
  void CaptureState(engine::Json& state);
  void RestoreState(const engine::Json& state);

 private:
  bool restartPending = false;
};

}  // namespace Kestrow::Saving
