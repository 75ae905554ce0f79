/*
 * Sells tower levels: a click compares the cost with the player's purse, raises cost, levels and
 * health, and then takes the money. The figures live in components of the tower and the player;
 * the panel holds handles and reads cost and level afresh in Refresh. FindReferences runs in
 * Awake, in Start and before an upgrade, filling only handles that are still empty. The order
 * inside UpgradeTower matters, because later steps read what earlier ones changed.
 */
#include "game/UI/UpgradePanel.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Mana.h"
#include "game/Shop/Purse.h"
#include "game/Sound/AudioManager.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/CurrentLevelControl.h"
#include "game/Stats/Health.h"
#include "game/Stats/InfinitiveStats.h"
#include "game/Stats/UpgradeSystemSO.h"
#include "game/UI/UIControl.h"
#include "game/Utils/NumberFormat.h"

namespace Kestrow::UI {

void UpgradePanel::DeclareFields(engine::Fields<UpgradePanel>& f) {
  f.Add("upgradeTowerButton", &UpgradePanel::upgradeTowerButton);
  f.Add("towerCostText", &UpgradePanel::towerCostText);
  f.Add("towerLevelText", &UpgradePanel::towerLevelText);
  f.Add("towerUpgradeData", &UpgradePanel::towerUpgradeData);
  f.Add("towerSkinButton", &UpgradePanel::towerSkinButton);
  f.Add("towerSkinPanel", &UpgradePanel::towerSkinPanel);
  f.Add("openThemeButton", &UpgradePanel::openThemeButton);
  f.Add("themePanel", &UpgradePanel::themePanel);
}

// The tower is looked up before its stats and level, and the audio manager before its sound, as
// each lookup goes through the handle found first.
void UpgradePanel::FindReferences() {
  engine::Scene& s = scene();
  if (!tower) tower = s.FindWithTag("Tower");
  if (!player) player = s.FindWithTag("Player");
  if (tower && !towerStats) towerStats = tower->GetComponent<Stats::BaseStats>();
  if (tower && !towerLevel) towerLevel = tower->GetComponent<Stats::CurrentLevelControl>();
  if (!audioManager) audioManager = s.FindObjectOfType<Sound::AudioManager>(true);
  if (audioManager && !strongPopup) strongPopup = audioManager->GetStrongPopupSound();
}

void UpgradePanel::Awake() { FindReferences(); }

void UpgradePanel::Start() {
  FindReferences();
  Refresh();
  // The labels are refreshed on every Start, but the buttons are subscribed only on the first.
  if (started_) return;
  started_ = true;
  if (towerSkinButton)
    towerSkinButton->onClick.Subscribe(*this, [this] {
      // The panel is tested at the click, so one assigned after Start still opens.
      if (towerSkinPanel) towerSkinPanel->SetActive(true);
    });
  if (openThemeButton)
    openThemeButton->onClick.Subscribe(*this, [this] {
      if (strongPopup) strongPopup->Play();
      if (themePanel) themePanel->SetActive(true);
    });
  if (upgradeTowerButton) upgradeTowerButton->onClick.Subscribe(*this, [this] { UpgradeTower(); });
}

double UpgradePanel::GetTowerCost() const {
  // With no stats or no scaling data, the cost reads as 0.
  Stats::InfinitiveStats* scaling = towerStats ? towerStats->GetInfinitiveData() : nullptr;
  return scaling ? scaling->GetUpgradeCost() : 0;
}

// Only the label is rounded, while the purse check and the payment use the exact double. In the
// default rounding mode halves go to the even neighbour: 2.5 reads "2" and 3.5 reads "4".
std::string UpgradePanel::FormatCost(double cost) { return std::to_string(Utils::ClampToInt64(std::nearbyint(cost))); }

void UpgradePanel::Refresh() {
  if (towerCostText) towerCostText->text = FormatCost(GetTowerCost());
  if (towerLevelText && towerLevel) towerLevelText->text = std::to_string(towerLevel->GetLevel());
}

// The tower's health follows its own table: the rate grows by the factor the table gives the
// current health at the new level.
void UpgradePanel::GrowTowerHealth() {
  Stats::InfinitiveStats* scaling = towerStats ? towerStats->GetInfinitiveData() : nullptr;
  if (!scaling || !towerUpgradeData) return;
  double health = scaling->GetHealth();
  // The health is the divisor below, so zero has to leave here.
  if (health == 0) return;
  double grown = towerUpgradeData->UpgradeObject(*tower, health);
  // If the table turns 200 into 250, the rate is multiplied by 1.25.
  scaling->SetHealthRate(scaling->GetHealthRate() * (grown / health));
}

void UpgradePanel::UpgradeTower() {
  FindReferences();
  auto* purse = player ? player->GetComponent<Shop::Purse>() : nullptr;
  // These three are required and checked before anything changes; the player's stats, the mana and
  // the tower's health are optional further down.
  if (!tower || !towerStats || !purse) {
    engine::LogError("UpgradePanel: no tower or player purse to upgrade with");
    return;
  }
  // Read before IncreaseCost, so the player pays the price that was compared with the purse and
  // not the next one.
  const double cost = GetTowerCost();
  // A purse holding exactly the cost can pay.
  if (cost > purse->GetMoney()) {
    if (audioManager) audioManager->PlayErrorSound();
    return;
  }
  if (audioManager) audioManager->PlayBuySound();
  if (Stats::InfinitiveStats* scaling = towerStats->GetInfinitiveData()) scaling->IncreaseCost(*tower);
  // The levels are updated before GrowTowerHealth, which needs the tower's new level for its
  // table.
  towerStats->UpdateLevel();
  if (auto* playerStats = player->GetComponent<Stats::BaseStats>()) playerStats->UpdateLevel();
  if (auto* mana = player->GetComponent<Mana>()) mana->RegenerateManaStat();
  GrowTowerHealth();
  // Comes after GrowTowerHealth, so that the refill can use the new rate.
  if (auto* health = tower->GetComponent<Stats::Health>()) health->RegenerateHealth();
  // The bar's maximum is read after the refill, so it shows the grown health.
  if (auto* hud = scene().FindObjectOfType<UIControl>(true)) hud->RegenerateHealthBar();
  // Raised once level and health have grown, but before the cost is spent.
  towerUpgraded.Raise();
  // IncreaseCost has run by now, so the label shows the price of the next upgrade.
  Refresh();
  purse->SpendMoney(cost);
}

}  // namespace Kestrow::UI
