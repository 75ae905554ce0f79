#pragma once
// SavingWrapper: the front end of the save files. It knows the current save's name (kept in the
// key-value store), loads that save while the scene is being built, saves whenever the game asks
// (the end of a battle, the save button) and by itself when the app goes to the background or
// quits in the menu. Its JsonSavingSystem sits on the same object; one is added if the object
// has none.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace Kestrow::Core {
class ShowHideGameobjects;
}

namespace Kestrow::Saving {

class JsonSavingSystem;

class SavingWrapper : public engine::Component {
 public:
  static constexpr std::string_view kCurrentSaveKey = "currentSaveName";

  // ---- found when created ----
  engine::Handle<Core::ShowHideGameobjects> gameController;
  // Hidden when a save is loaded at start, so a returning player goes straight to the game.
  engine::Handle<engine::GameObject> settingsPanel;

  // ---- run time ----
  int saveCount = 0;  // saves asked for since the start (tests and the development console)
  // A save with content was restored while the scene was built: this run goes on a saved game
  // (the guides stay out of it). Never saved itself.
  bool loadedAtStart = false;

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // The name under "currentSaveName"; the default (empty) name when it is missing or not a save
  // name IsValidSaveName accepts, the latter with a console line.
  std::string GetCurrentSave() const;
  // Stores the name; a name IsValidSaveName refuses is not stored. False when nothing changed.
  bool SetCurrentSave(const std::string& saveFile);

  // True when the save was written.
  bool Save();
  // True when the save held something to restore.
  bool Load();
  void Delete();
  void DeleteAndLoadScene(engine::GameObject* restartPanel);

  JsonSavingSystem& savingSystem();

 private:
  void FindReferences();
  // The automatic save: only in the menu after a battle (the controller's isSaveable), never
  // while developing (isInEditor).
  void SaveIfAllowed();

  engine::Handle<JsonSavingSystem> system_;
};

}  // namespace Kestrow::Saving
