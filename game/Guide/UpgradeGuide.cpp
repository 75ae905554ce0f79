/*
 * Leads the player by moving a single click hook from button to button. `step_` records the stage;
 * each On...Touched handler hides the highlight just followed, shows the next, advances `step_`
 * and calls `HookTo` with the handler that comes after it. The controller's events drive the rest:
 * a won wave starts `GrantAfterWave`, which pays and opens the slot stage, while the start and end
 * of a battle hide and restore the slot's highlight. References are looked up again at several
 * points because the objects may not exist yet when the guide wakes.
 */
#include "game/Guide/UpgradeGuide.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Ability/SceneLookups.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Guide/GuideSupport.h"
#include "game/Guide/PlayerGuide.h"
#include "game/Shop/Purse.h"
#include "game/UI/BuyingInfoPanel.h"
#include "game/UI/UIControl.h"
#include "game/UI/UpgradeStatPanel.h"

namespace Kestrow::Guide {

using engine::GameObject;

void UpgradeGuide::Awake() { FindReferences(); }

// Fills only the handles that are still empty, so it can be called repeatedly. The order matters:
// `infoPanel` is reached through `UIControl`, so the canvas has to be looked up first.
void UpgradeGuide::FindReferences() {
  engine::Scene& s = scene();
  if (!UIControl)
    if (GameObject* canvas = s.FindWithTag("GameCanvas")) UIControl = canvas->GetComponent<UI::UIControl>();
  if (!infoPanel && UIControl) infoPanel = UIControl->GetBuyingInfoPanel();
  if (!gameController) gameController = Ability::FindGameController(s);
  // A new game places its starters as the slots start: look again until the flame is found.
  if (!characterButton) characterButton = PlayerGuide::SelectButton(s, Stats::CharacterClass::FlameEnt);
  if (!playerPurse)
    if (GameObject* player = Ability::FindMainPlayer(s)) playerPurse = player->GetComponent<Shop::Purse>();
}

void UpgradeGuide::Start() {
  FindReferences();
  // When this returns false no event is subscribed, so no grant is paid and no highlight opens.
  if (!JoinNewGame(*this, gameController)) return;
  waveHook_ = gameController->waveCompletedSuccessfully.Subscribe(*this, [this] { StartRoutine(GrantAfterWave()); });
  // The slot's highlight stands over the menu only; after a lost battle it is back.
  battleHook_ = gameController->waweStarted.Subscribe(*this, [this] {
    if (step_ == Step::Slot && UIControl) Show(UIControl->characterButtonFocus, false);
  });
  menuHook_ = gameController->waweCompleted.Subscribe(*this, [this] {
    // `hookedButton_` is empty until `ShowSlotStep` has found the slot, so a battle that ends
    // before the first grant lights nothing here.
    if (step_ == Step::Slot && hookedButton_ && UIControl) Show(UIControl->characterButtonFocus, true);
  });
}

void UpgradeGuide::OnDestroy() {
  HideAll();
  if (gameController) {
    gameController->waveCompletedSuccessfully.Unsubscribe(waveHook_);
    gameController->waweStarted.Unsubscribe(battleHook_);
    gameController->waweCompleted.Unsubscribe(menuHook_);
  }
}

// `step_` is read after the wait, not before it, because the player may have touched the slot in
// that half second. The stage decides only about the highlight; the money is paid either way.
engine::Routine UpgradeGuide::GrantAfterWave() {
  co_await engine::WaitSeconds(kGrantDelay);
  FindReferences();
  if (playerPurse) {
    playerPurse->GainMoney(kCoinGrant);
    playerPurse->GainDiamond(kDiamondGrant);
  }
  if (step_ == Step::Slot) ShowSlotStep();
}

void UpgradeGuide::ShowSlotStep() {
  engine::Button* slot = characterButton ? characterButton->GetComponent<engine::Button>() : nullptr;
  // `step_` stays at `Slot` and no hook is added, so the next won wave searches for the slot and
  // tries again.
  if (!slot) {
    engine::LogWarning("UpgradeGuide: no slot holds the flame ent; nothing to lead to");
    return;
  }
  if (UIControl) Show(UIControl->characterButtonFocus, true);
  // This method can run after several won waves in a row; the comparison keeps a slot that is
  // already hooked from being subscribed anew.
  if (hookedButton_.get() != slot) HookTo(slot, &UpgradeGuide::OnSlotTouched);
}

// The old subscription is dropped before `button` is tested, which is why passing null simply
// clears the hook. If the hooked button no longer exists there is nothing to unsubscribe from, and
// the two fields are just reset.
void UpgradeGuide::HookTo(engine::Button* button, void (UpgradeGuide::*next)()) {
  if (hookedButton_ && hook_) hookedButton_->onClick.Unsubscribe(hook_);
  hookedButton_.reset();
  hook_ = 0;
  if (!button) return;
  hookedButton_ = button;
  hook_ = button->onClick.Subscribe(*this, [this, next] { (this->*next)(); });
}

UI::BuyingInfoPanel* UpgradeGuide::BuyingPanel() const {
  return infoPanel ? infoPanel->GetComponent<UI::BuyingInfoPanel>() : nullptr;
}

UI::UpgradeStatPanel* UpgradeGuide::StatsPanel() const {
  UI::BuyingInfoPanel* panel = BuyingPanel();
  return panel && panel->statsPanel ? panel->statsPanel->GetComponent<UI::UpgradeStatPanel>() : nullptr;
}

void UpgradeGuide::OnSlotTouched() {
  // In battle the slot fires the flame's ability; the lesson is about the menu.
  if (gameController && gameController->isGameMode) return;
  UI::BuyingInfoPanel* panel = BuyingPanel();
  if (UIControl) Show(UIControl->characterButtonFocus, false);
  if (panel) Show(panel->upgradeGuidePanel, true);
  step_ = Step::Upgrade;
  HookTo(panel ? panel->upgradeButton.get() : nullptr, &UpgradeGuide::OnUpgradeTouched);
}

void UpgradeGuide::OnUpgradeTouched() {
  UI::BuyingInfoPanel* panel = BuyingPanel();
  if (panel) {
    Show(panel->upgradeGuidePanel, false);
    Show(panel->specializeGuidePanel, true);
  }
  step_ = Step::SpecialStats;
  HookTo(panel ? panel->specialStatsButton.get() : nullptr, &UpgradeGuide::OnSpecialStatsTouched);
}

void UpgradeGuide::OnSpecialStatsTouched() {
  if (UI::BuyingInfoPanel* panel = BuyingPanel()) Show(panel->specializeGuidePanel, false);
  UI::UpgradeStatPanel* stats = StatsPanel();
  if (stats) Show(stats->playerGuidePanel, true);
  step_ = Step::CriticalChance;
  HookTo(stats ? stats->upgradeCri_C_Button.get() : nullptr, &UpgradeGuide::OnCriticalChanceTouched);
}

// `Done` is set first, so a `GrantAfterWave` still waiting cannot light the slot again if it
// resumes. The wave hook goes before the object does, so no further win pays a grant.
void UpgradeGuide::OnCriticalChanceTouched() {
  step_ = Step::Done;
  HideAll();
  if (gameController) gameController->waveCompletedSuccessfully.Unsubscribe(waveHook_);
  waveHook_ = 0;
  scene().Destroy(gameObject());
}

// Runs at the end of the lesson and again from `OnDestroy`; the second run finds no hook and hides
// what is already hidden. The null `next` is never called, since `HookTo` returns before storing
// it.
void UpgradeGuide::HideAll() {
  HookTo(nullptr, nullptr);
  if (UIControl) Show(UIControl->characterButtonFocus, false);
  if (UI::BuyingInfoPanel* panel = BuyingPanel()) {
    Show(panel->upgradeGuidePanel, false);
    Show(panel->specializeGuidePanel, false);
  }
  if (UI::UpgradeStatPanel* stats = StatsPanel()) Show(stats->playerGuidePanel, false);
}

GameObject* UpgradeGuide::Highlighted() const {
  switch (step_) {
    case Step::Slot:
      // The hook stays on the slot through a battle while the focus is hidden, so here the hook
      // alone does not prove that something is highlighted. In the later stages it is enough.
      return UIControl && UIControl->characterButtonFocus && UIControl->characterButtonFocus->activeInHierarchy() &&
                     hookedButton_
                 ? &hookedButton_->gameObject()
                 : nullptr;
    case Step::Upgrade:
    case Step::SpecialStats:
    case Step::CriticalChance:
      return hookedButton_ ? &hookedButton_->gameObject() : nullptr;
    case Step::Done:
      break;
  }
  return nullptr;
}

}  // namespace Kestrow::Guide
