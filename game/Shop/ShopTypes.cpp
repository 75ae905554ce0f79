#include "game/Shop/ShopTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Shop/DiamondCostSO.h"
#include "game/Shop/Purse.h"

namespace Kestrow::Shop {

void RegisterShopTypes() {
  auto& r = engine::TypeRegistry::Get();
  r.RegisterComponent<Purse>("Kestrow.Shop.Purse");
  r.RegisterDataAsset<DiamondCostSO>("Kestrow.Shop.DiamondCostSO");
}

}  // namespace Kestrow::Shop
