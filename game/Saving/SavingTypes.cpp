#include "game/Saving/SavingTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Saving/JsonSaveableEntity.h"
#include "game/Saving/JsonSavingSystem.h"
#include "game/Saving/SavingSystem.h"
#include "game/Saving/SavingWrapper.h"
#include "game/Saving/SaveableEntity.h"
#include "game/UI/DeleteGamePanel.h"
#include "game/UI/SaveLoadPanel.h"

namespace Kestrow::Saving {

void RegisterSavingTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.RegisterComponent<JsonSavingSystem>("Kestrow.Saving.JsonSavingSystem");
  r.RegisterComponent<JsonSaveableEntity>("Kestrow.Saving.JsonSaveableEntity");
  r.RegisterComponent<SavingWrapper>("Kestrow.Saving.SavingWrapper");
  r.RegisterComponent<SavingSystem>("Kestrow.Saving.SavingSystem");
  r.RegisterComponent<SaveableEntity>("Kestrow.Saving.SaveableEntity");
  // The two panels of the save front end live with the other panels in UI but are registered with
  // the saving types they drive.
  r.RegisterComponent<UI::SaveLoadPanel>("Kestrow.UI.SaveLoadPanel");
  r.RegisterComponent<UI::DeleteGamePanel>("Kestrow.UI.DeleteGamePanel");
}

}  // namespace Kestrow::Saving
