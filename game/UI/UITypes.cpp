/*
 * Enters the UI component classes in the engine's type registry, each under a dotted text name.
 */
#include "game/UI/UITypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/UI/BuyingInfoPanel.h"
#include "game/UI/ClosePanelButton.h"
#include "game/UI/AutoStartWave.h"
#include "game/UI/BattleReportPanel.h"
#include "game/UI/FPSControl.h"
#include "game/UI/NextWavePreview.h"
#include "game/UI/LanguageTranslator.h"
#include "game/UI/PauseGamePanel.h"
#include "game/UI/RewardPanel.h"
#include "game/UI/ShopPanel.h"
#include "game/UI/ShowTimer.h"
#include "game/UI/TextSizeSetting.h"
#include "game/UI/UIControl.h"
#include "game/UI/ImageSelecter.h"
#include "game/UI/StatInformatinPanel.h"
#include "game/UI/TowerSkinPanel.h"
#include "game/UI/UpgradePanel.h"
#include "game/UI/UpgradeStatPanel.h"
#include "game/UI/WawePassPanel.h"

namespace Kestrow::UI {

// Each call pairs a class with a name written out by hand. Renaming a class in C++ leaves its
// registered name as it was, and code that looks a type up by name needs the exact string. A new
// component needs its header included above and a line here.
void RegisterUITypes() {
  // The reference is needed: plain auto would ask for a copy, and the entries would not reach the
  // shared registry.
  auto& r = engine::TypeRegistry::Get();
  r.RegisterComponent<AutoStartWave>("Kestrow.UI.AutoStartWave");
  r.RegisterComponent<BattleReportPanel>("Kestrow.UI.BattleReportPanel");
  r.RegisterComponent<ShopPanel>("Kestrow.UI.ShopPanel");
  r.RegisterComponent<BuyingInfoPanel>("Kestrow.UI.BuyingInfoPanel");
  r.RegisterComponent<TextSizeSetting>("Kestrow.UI.TextSizeSetting");
  r.RegisterComponent<UIControl>("Kestrow.UI.UIControl");
  r.RegisterComponent<WawePassPanel>("Kestrow.UI.WawePassPanel");
  r.RegisterComponent<NextWavePreview>("Kestrow.UI.NextWavePreview");
  r.RegisterComponent<PauseGamePanel>("Kestrow.UI.PauseGamePanel");
  r.RegisterComponent<RewardPanel>("Kestrow.UI.RewardPanel");
  r.RegisterComponent<LanguageTranslator>("Kestrow.UI.LanguageTranslator");
  r.RegisterComponent<UpgradePanel>("Kestrow.UI.UpgradePanel");
  r.RegisterComponent<TowerSkinPanel>("Kestrow.UI.TowerSkinPanel");
  // The string repeats the spelling of the class, and changing a letter would register a different
  // name.
  r.RegisterComponent<StatInformatinPanel>("Kestrow.UI.StatInformatinPanel");
  r.RegisterComponent<ImageSelecter>("Kestrow.UI.ImageSelecter");
  r.RegisterComponent<ClosePanelButton>("Kestrow.UI.ClosePanelButton");
  r.RegisterComponent<UpgradeStatPanel>("Kestrow.UI.UpgradeStatPanel");
  // The development displays belong to the game's root namespace.
  r.RegisterComponent<FPSControl>("Kestrow.FPSControl");
  // ShowTimer is declared in Kestrow, and the unqualified name is found from Kestrow::UI because
  // that namespace is nested inside it.
  r.RegisterComponent<ShowTimer>("Kestrow.ShowTimer");
}

}  // namespace Kestrow::UI
