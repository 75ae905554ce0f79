#include "game/Shop/ShopTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Shop/Purse.h"

namespace Kestrow::Shop {

void RegisterShopTypes() {
  [[maybe_unused]] auto& r = engine::TypeRegistry::Get();
  r.RegisterComponent<Purse>("Kestrow.Shop.Purse");
}

}  // namespace Kestrow::Shop
