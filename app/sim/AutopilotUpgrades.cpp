// The autopilot's errands beyond the shop: special-stat levels bought with diamonds and tower
// levels bought with coins, each through the panels' own buttons.
#include <optional>

#include "app/sim/Autopilot.h"
#include "engine/core/Scene.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/Shop/Purse.h"
#include "game/Stats/CurrentLevelControl.h"
#include "game/Stats/SpecialStats.h"
#include "game/Stats/SpecialStatsData.h"
#include "game/UI/BuyingInfoPanel.h"
#include "game/UI/UpgradePanel.h"
#include "game/UI/UpgradeStatPanel.h"
#include "game/UI/WawePassPanel.h"

namespace kestrow_sim {

namespace {

using engine::GameObject;
using Kestrow::Core::CharacterButtonControl;
using Kestrow::UI::UpgradeStatPanel;
using Kind = UpgradeStatPanel::StatKind;

constexpr const char* kTowerUpgradeButton = "Battle Canvas/Upgrade Panel/Upgrade Button";

// Looked up anew on each call, so a step run later works on the purse the scene holds then. Null
// when there is no player or it carries no purse.
Kestrow::Shop::Purse* PlayerPurse(engine::Scene& scene) {
  GameObject* player = scene.FindWithTag("Player");
  return player ? player->GetComponent<Kestrow::Shop::Purse>() : nullptr;
}

Kestrow::UI::BuyingInfoPanel* PanelOf(const CharacterButtonControl& slot) {
  return slot.buyingInfoPanel ? slot.buyingInfoPanel->GetComponent<Kestrow::UI::BuyingInfoPanel>() : nullptr;
}

UpgradeStatPanel* StatPanelOf(const CharacterButtonControl& slot) {
  Kestrow::UI::BuyingInfoPanel* panel = PanelOf(slot);
  return panel && panel->statsPanel ? panel->statsPanel->GetComponent<UpgradeStatPanel>() : nullptr;
}

// Returns a pointer to member, not a button: the stat is settled while planning, and the choice is
// applied to whichever panel the later step finds.
engine::Handle<engine::Button> UpgradeStatPanel::*ButtonFor(Kind stat) {
  switch (stat) {
    case Kind::CriticalChance: return &UpgradeStatPanel::upgradeCri_C_Button;
    case Kind::CriticalPercentage: return &UpgradeStatPanel::upgradeCri_P_Button;
    case Kind::Durability: return &UpgradeStatPanel::upgradeDurabilityButton;
    case Kind::Cooldown: return &UpgradeStatPanel::upgradeCooldownButton;
  }
  // Reached only by a value outside the four cases, so that every path returns a valid member.
  return &UpgradeStatPanel::upgradeCri_C_Button;
}

}  // namespace

// Cheapest first; on a tie the order below: a hit that may be critical before a stronger one,
// then the shorter cooldown, then durability. Once the wave pass can be offered, the diamonds of
// the five-wave pass stay in the purse for it.
bool Autopilot::PlanSpecialStat() {
  Kestrow::Shop::Purse* purse = PlayerPurse(scene_);
  if (!purse) return false;
  int spendable = purse->GetDiamond();
  // This can take spendable below zero, in which case no positive price fits. If the pass cost 30,
  // a purse of 50 would leave 20 to spend.
  if (GameObject* c = scene_.FindWithTag("GameController"))
    if (auto* controller = c->GetComponent<Kestrow::Core::ShowHideGameobjects>();
        controller && controller->wawePassPanel &&
        controller->currentEnemySpawnerIndex >= controller->wawePassPanel->minLevelToPass)
      spendable -= Kestrow::UI::WawePassPanel::kFiveWaves.diamonds;
  engine::Handle<CharacterButtonControl> slot;
  Kind chosen = Kind::CriticalChance;
  std::optional<int> best;
  for (GameObject* o : scene_.FindGameObjectsWithTag("EntButton")) {
    auto* s = o->GetComponent<CharacterButtonControl>();
    GameObject* character = s ? s->GetCurrentUser() : nullptr;
    auto* special = character ? character->GetComponent<Kestrow::Stats::SpecialStats>() : nullptr;
    // IsComplete has to pass before specialStatsData is dereferenced below. A slot without a
    // reachable stat panel is dropped here too, as its upgrade could not be tapped.
    if (!special || !special->IsComplete() || !StatPanelOf(*s)) continue;
    const auto& data = *special->specialStatsData;
    for (Kind stat : {Kind::CriticalChance, Kind::CriticalPercentage, Kind::Cooldown, Kind::Durability}) {
      if ((stat == Kind::Cooldown && !data.hasCooldown) || (stat == Kind::Durability && !data.hasDurability)) continue;
      if (!UpgradeStatPanel::IsUpgradable(*special, stat)) continue;
      // The dereference relies on the IsUpgradable check just above, so keep the two in this
      // order.
      int price = *UpgradeStatPanel::PriceOf(*special, stat);
      // One best is shared by all slots, and an equal price does not replace it. With 50 to spend
      // and prices 30, 20, 20, the first 20 wins; on a tie between characters the slot found first
      // keeps it.
      if (price > spendable || (best && price >= *best)) continue;
      best = price, chosen = stat, slot = s;
    }
  }
  if (!best) return false;

  // Taken before any step runs; the last step compares the purse with it to tell whether the
  // purchase went through.
  const int diamondsBefore = purse->GetDiamond();
  // The steps run after this function has returned, so they capture the handle by value and test
  // it each time instead of keeping a raw pointer to the slot.
  shopping_.push_back([this, slot] { return slot && TapObject(&slot->gameObject()); });
  shopping_.push_back([this, slot] {
    Kestrow::UI::BuyingInfoPanel* panel = slot ? PanelOf(*slot) : nullptr;
    return panel && panel->specialStatsButton && TapObject(&panel->specialStatsButton->gameObject());
  });
  shopping_.push_back([this, slot, button = ButtonFor(chosen)] {
    UpgradeStatPanel* stats = slot ? StatPanelOf(*slot) : nullptr;
    return stats && (stats->*button) && TapObject(&(stats->*button)->gameObject());
  });
  shopping_.push_back([this, slot] {
    UpgradeStatPanel* stats = slot ? StatPanelOf(*slot) : nullptr;
    return stats && stats->quitButton && TapObject(&stats->quitButton->gameObject());
  });
  // A panel that is already closed or gone counts as done, so this step returns true with nothing
  // to tap.
  shopping_.push_back([this, slot] {
    Kestrow::UI::BuyingInfoPanel* panel = slot ? PanelOf(*slot) : nullptr;
    if (panel && panel->IsOpen() && panel->quitButton) return TapObject(&panel->quitButton->gameObject());
    return true;
  });
  // The level counts only if diamonds have left the purse, not because the button was tapped. The
  // errand counts towards this visit either way.
  shopping_.push_back([this, diamondsBefore] {
    Kestrow::Shop::Purse* p = PlayerPurse(scene_);
    if (p && p->GetDiamond() < diamondsBefore) ++specialStatLevelsBought_;
    ++shoppedThisVisit_;
    return true;
  });
  return true;
}

// Queues at most one level per call and buys nothing itself; false means the queue was left
// untouched.
bool Autopilot::PlanTowerLevel(const Kestrow::Core::ShowHideGameobjects& controller) {
  Kestrow::Shop::Purse* purse = PlayerPurse(scene_);
  auto* card = scene_.FindObjectOfType<Kestrow::UI::UpgradePanel>();
  if (!purse || !card || !card->upgradeTowerButton) return false;
  const double cost = card->GetTowerCost();
  // The tower may rise to the current wave's number but not past it: at wave 5 a level 4 tower
  // qualifies and a level 5 one does not.
  if (!card->towerLevel || card->towerLevel->GetLevel() >= controller.GetCurrentWawe()) return false;
  // The reserve must survive the purchase; a purse holding exactly the cost plus kReserveCoins
  // still buys.
  if (purse->GetMoney() - cost < kReserveCoins) return false;
  const double coinsBefore = purse->GetMoney();
  shopping_.push_back([this] { return TapUi(kTowerUpgradeButton); });
  shopping_.push_back([this, coinsBefore] {
    Kestrow::Shop::Purse* p = PlayerPurse(scene_);
    if (p && p->GetMoney() < coinsBefore) {
      // The sum comes from the purse, not from the planned cost: 500 before and 380 now adds 120.
      coinsSpent_ += coinsBefore - p->GetMoney();
      ++towerLevelsBought_;
    }
    ++shoppedThisVisit_;
    return true;
  });
  return true;
}

}  // namespace kestrow_sim
