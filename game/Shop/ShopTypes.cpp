/*
 * Makes the purse, the shop row and the diamond price list known to the type registry, the last as
 * a data asset, not a component.
 */
#include "game/Shop/ShopTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Shop/DiamondCostSO.h"
#include "game/Shop/Purse.h"
#include "game/Shop/ShopObject.h"

namespace Kestrow::Shop {

void RegisterShopTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.RegisterComponent<Purse>("Kestrow.Shop.Purse");
  r.RegisterComponent<ShopObject>("Kestrow.Shop.ShopObject");
  r.RegisterDataAsset<DiamondCostSO>("Kestrow.Shop.DiamondCostSO");
}

}  // namespace Kestrow::Shop
