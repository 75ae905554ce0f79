#include "game/Saving/SavingTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Saving/SavingWrapper.h"

namespace Kestrow::Saving {

void RegisterSavingTypes() {
  [[maybe_unused]] auto& r = engine::TypeRegistry::Get();
  r.RegisterComponent<SavingWrapper>("Kestrow.Saving.SavingWrapper");
}

}  // namespace Kestrow::Saving
