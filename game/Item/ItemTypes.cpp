/*
 * Ties the name "Kestrow.Item.ItemSO" to the `ItemSO` class in the engine's type registry.
 */
#include "game/Item/ItemTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Item/ItemSO.h"

namespace Kestrow::Item {

void RegisterItemTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.RegisterDataAsset<ItemSO>("Kestrow.Item.ItemSO");
}

}  // namespace Kestrow::Item
