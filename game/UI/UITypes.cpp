#include "game/UI/UITypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/UI/ShopPanel.h"
#include "game/UI/UIControl.h"
#include "game/UI/WawePassPanel.h"

namespace Kestrow::UI {

void RegisterUITypes() {
  [[maybe_unused]] auto& r = engine::TypeRegistry::Get();
  r.RegisterComponent<ShopPanel>("Kestrow.UI.ShopPanel");
  r.RegisterComponent<UIControl>("Kestrow.UI.UIControl");
  r.RegisterComponent<WawePassPanel>("Kestrow.UI.WawePassPanel");
}

}  // namespace Kestrow::UI
