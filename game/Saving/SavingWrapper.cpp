/*
 * Turns save, load and delete requests into calls on the JsonSavingSystem of the same object,
 * reading the current save's name from the key-value store each time, so a name stored by
 * SetCurrentSave counts from the next request. Awake restores an existing save; pause and quit
 * save through SaveIfAllowed, which consults the game controller, whereas a direct Save does not.
 */
#include "game/Saving/SavingWrapper.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Saving/JsonSavingSystem.h"
#include "game/Saving/SaveFile.h"
#include "game/Saving/SaveName.h"
#include "game/UI/Settings/SettingsPanel.h"

namespace Kestrow::Saving {

void SavingWrapper::FindReferences() {
  if (!gameController)
    if (engine::GameObject* o = scene().FindWithTag("GameController"))
      gameController = o->GetComponent<Core::ShowHideGameobjects>();
  // The search by type runs only when no tagged object supplied the component.
  if (!gameController) gameController = scene().FindObjectOfType<Core::ShowHideGameobjects>(true);
  if (!settingsPanel)
    if (auto* panel = scene().FindObjectOfType<Settings::SettingsPanel>(true)) settingsPanel = &panel->gameObject();
}

JsonSavingSystem& SavingWrapper::savingSystem() {
  if (!system_) system_ = GetComponent<JsonSavingSystem>();
  // The handle caches the result, so later calls reuse the component instead of adding a second
  // one.
  if (!system_) system_ = &gameObject().AddComponent<JsonSavingSystem>();
  return *system_;
}

void SavingWrapper::Awake() {
  FindReferences();
  // This runs while the scene's objects are still waking: whatever is restored here is in place
  // before anything starts, so the first menu already shows the saved game.
  if (savingSystem().HasSave(GetCurrentSave())) {
    // Hidden because a save exists, before Load tells whether it held anything, so the panel stays
    // hidden even when loadedAtStart ends up false.
    if (settingsPanel) settingsPanel->SetActive(false);
    loadedAtStart = Load();
  }
}

void SavingWrapper::OnApplicationPause(bool paused) {
  if (paused) SaveIfAllowed();
}

void SavingWrapper::OnApplicationQuit() { SaveIfAllowed(); }

void SavingWrapper::SaveIfAllowed() {
  FindReferences();  // the controller may wake after this object
  Core::ShowHideGameobjects* controller = gameController.get();
  // Without a controller there is no automatic save.
  if (controller && !controller->IsInEditor() && controller->IsSaveable()) Save();
}

std::string SavingWrapper::GetCurrentSave() const {
  std::string name = engine::DefaultKeyValueStore().GetString(kCurrentSaveKey, "");
  if (IsValidSaveName(name)) return name;
  engine::LogError("Key-value entry \"", kCurrentSaveKey, "\" ", ForConsole(engine::Json(name)),
                   " is not a save name; using the default save");
  return {};
}

bool SavingWrapper::SetCurrentSave(const std::string& saveFile) {
  if (!IsValidSaveName(saveFile)) {
    engine::LogError("SetCurrentSave: refused the save name ", ForConsole(engine::Json(saveFile)));
    return false;
  }
  return engine::DefaultKeyValueStore().SetString(kCurrentSaveKey, saveFile);
}

bool SavingWrapper::Save() {
  // Counts requests, so a save that fails to be written is included.
  ++saveCount;
  return savingSystem().Save(GetCurrentSave());
}

bool SavingWrapper::Load() {
  // An unreadable save is moved aside and reads as empty.
  const bool restored = savingSystem().Load(GetCurrentSave());
  engine::LogInfo("LOADED");
  return restored;
}

void SavingWrapper::Delete() {
  savingSystem().Delete(GetCurrentSave());
  engine::LogInfo("DELETED");
}

void SavingWrapper::DeleteAndLoadScene(engine::GameObject* restartPanel) {
  savingSystem().DeleteGameWithScene(GetCurrentSave(), restartPanel);
}

}  // namespace Kestrow::Saving
