#include "game/RootTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/BackgroundData.h"
#include "game/Mana.h"

namespace Kestrow {

void RegisterRootTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.RegisterComponent<Mana>("Kestrow.Mana");
  r.RegisterDataAsset<BackgroundData>("Kestrow.BackgroundData");
}

}  // namespace Kestrow
