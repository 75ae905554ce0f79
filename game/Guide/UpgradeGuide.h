#pragma once
// UpgradeGuide: the tutorial of the first upgrade. Each won wave of a new game pays a small
// grant (125 coins and 1 diamond) half a second after the battle, and until the player has
// followed the guide it leads, one highlight at a time, through the flame ent's slot, the
// buying panel's Upgrade button, its Special stats button and the critical-chance upgrade of
// the special-stats panel. The last touch ends the guide: everything it showed is hidden,
// every hook it added is removed, and the guide's object goes.
//
// Each hook is added once and belongs to the guide (it never runs on a destroyed guide); a
// wave won in the middle of the sequence pays the grant and leaves the sequence where it is.
// The slot's highlight waits out the battles: the slot is an ability button there.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"

namespace Kestrow::Core {
class CharacterButtonControl;
class ShowHideGameobjects;
}  // namespace Kestrow::Core
namespace Kestrow::Shop {
class Purse;
}
namespace Kestrow::UI {
class BuyingInfoPanel;
class UIControl;
class UpgradeStatPanel;
}  // namespace Kestrow::UI

namespace Kestrow::Guide {

class UpgradeGuide : public engine::Component {
 public:
  static constexpr double kCoinGrant = 125;
  static constexpr int kDiamondGrant = 1;
  static constexpr float kGrantDelay = 0.5f;  // seconds (scaled) after the won wave

  // Where the player is in the sequence.
  enum class Step { Slot, Upgrade, SpecialStats, CriticalChance, Done };

  // ---- found ----
  engine::Handle<engine::GameObject> infoPanel;  // the buying panel, from the HUD
  engine::Handle<Core::CharacterButtonControl> characterButton;  // the flame ent's slot
  engine::Handle<Core::ShowHideGameobjects> gameController;
  engine::Handle<UI::UIControl> UIControl;
  engine::Handle<Shop::Purse> playerPurse;

  static void DeclareFields(engine::Fields<UpgradeGuide>&) {}

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  Step step() const { return step_; }
  // The object the guide is highlighting now, for the autopilot: the slot while its focus
  // shows, then the button the shown panel points at; null when nothing is highlighted.
  engine::GameObject* Highlighted() const;

 private:
  void FindReferences();
  engine::Routine GrantAfterWave();
  void ShowSlotStep();
  // Moves the one hook to `button`; null removes it.
  void HookTo(engine::Button* button, void (UpgradeGuide::*next)());
  void OnSlotTouched();
  void OnUpgradeTouched();
  void OnSpecialStatsTouched();
  void OnCriticalChanceTouched();
  // Hides everything the guide shows and removes its hooks.
  void HideAll();

  UI::BuyingInfoPanel* BuyingPanel() const;
  UI::UpgradeStatPanel* StatsPanel() const;

  Step step_ = Step::Slot;
  engine::Handle<engine::Button> hookedButton_;
  engine::EventSubscription hook_ = 0;
  engine::EventSubscription waveHook_ = 0, battleHook_ = 0, menuHook_ = 0;
};

}  // namespace Kestrow::Guide
