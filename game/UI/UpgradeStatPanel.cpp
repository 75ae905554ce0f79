/*
 * Shows one character's special stats and sells levels of them for diamonds. ConfigStatsPanel
 * stores the class, shop mode and character, ConfigStatParts picks the visible parts, and
 * RefreshUI fills them through ShownStats and RefreshStat. A click wired in Start goes to Upgrade,
 * which finds its character by shop mode, checks level, cap and price, hands the purse to
 * SpecialStats and raises statUpgraded, so RefreshUI runs again. IsUpgradable and PriceOf serve
 * both the display and the purchase, so the two follow one rule. RefreshUI and ClosePanel share
 * isOpened, which keeps the first refresh of an opening silent.
 */
#include "game/UI/UpgradeStatPanel.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Scene.h"
#include "game/Ability/CurrentAbility.h"
#include "game/Combat/CooldownStore.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Shop/DiamondCostSO.h"
#include "game/Shop/Purse.h"
#include "game/Sound/AudioManager.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/ChooseSummonType.h"
#include "game/Stats/SpecialStats.h"
#include "game/Stats/SpecialStatsData.h"
#include "game/Stats/SpecialValuesSO.h"
#include "game/UI/BuyingInfoPanel.h"
#include "game/UI/ShopPanel.h"

namespace Kestrow::UI {

using engine::GameObject;
using Stats::SpecialStats;

// Handles found at run time, such as playerPurse, audioManager and shopPanel, are not listed,
// because FindReferences and ConfigStatsPanel fill them. infoPanel is listed, yet ConfigStatsPanel
// replaces it on every call.
void UpgradeStatPanel::DeclareFields(engine::Fields<UpgradeStatPanel>& f) {
  f.Add("cri_P_Panel", &UpgradeStatPanel::cri_P_Panel);
  f.Add("cri_C_Panel", &UpgradeStatPanel::cri_C_Panel);
  f.Add("durabilityPanel", &UpgradeStatPanel::durabilityPanel);
  f.Add("cooldownPanel", &UpgradeStatPanel::cooldownPanel);
  f.Add("focusPanel", &UpgradeStatPanel::focusPanel);
  f.Add("guidePanel", &UpgradeStatPanel::guidePanel);
  f.Add("playerGuidePanel", &UpgradeStatPanel::playerGuidePanel);
  f.Add("upgradeCri_C_Button", &UpgradeStatPanel::upgradeCri_C_Button);
  f.Add("upgradeCri_P_Button", &UpgradeStatPanel::upgradeCri_P_Button);
  f.Add("upgradeDurabilityButton", &UpgradeStatPanel::upgradeDurabilityButton);
  f.Add("upgradeCooldownButton", &UpgradeStatPanel::upgradeCooldownButton);
  f.Add("quitButton", &UpgradeStatPanel::quitButton);
  f.Add("infoButton", &UpgradeStatPanel::infoButton);
  f.Add("cri_P_Text", &UpgradeStatPanel::cri_P_Text);
  f.Add("cri_C_Text", &UpgradeStatPanel::cri_C_Text);
  f.Add("durabilityText", &UpgradeStatPanel::durabilityText);
  f.Add("cooldownText", &UpgradeStatPanel::cooldownText);
  f.Add("cri_C_Cost", &UpgradeStatPanel::cri_C_Cost);
  f.Add("cri_P_Cost", &UpgradeStatPanel::cri_P_Cost);
  f.Add("durabilityCost", &UpgradeStatPanel::durabilityCost);
  f.Add("cooldownCost", &UpgradeStatPanel::cooldownCost);
  f.Add("durabilityType", &UpgradeStatPanel::durabilityType);
  f.Add("lifetimeType", &UpgradeStatPanel::lifetimeType);
  f.Add("cri_C_Diamond", &UpgradeStatPanel::cri_C_Diamond);
  f.Add("cri_P_Diamond", &UpgradeStatPanel::cri_P_Diamond);
  f.Add("durabilityDiamond", &UpgradeStatPanel::durabilityDiamond);
  f.Add("cooldown_Diamond", &UpgradeStatPanel::cooldown_Diamond);
  f.Add("infoPanel", &UpgradeStatPanel::infoPanel);
  f.Add("cri_C_U_Text", &UpgradeStatPanel::cri_C_U_Text);
  f.Add("cri_C_M_Text", &UpgradeStatPanel::cri_C_M_Text);
  f.Add("cri_P_U_Text", &UpgradeStatPanel::cri_P_U_Text);
  f.Add("cri_P_M_Text", &UpgradeStatPanel::cri_P_M_Text);
  f.Add("durability_U_Text", &UpgradeStatPanel::durability_U_Text);
  f.Add("durability_M_Text", &UpgradeStatPanel::durability_M_Text);
  f.Add("cooldown_U_Text", &UpgradeStatPanel::cooldown_U_Text);
  f.Add("cooldown_M_Text", &UpgradeStatPanel::cooldown_M_Text);
}

namespace {

// An empty handle is ignored, so callers pass authored objects without testing them first.
void Show(const engine::Handle<GameObject>& object, bool show) {
  if (object) object->SetActive(show);
}

// "12%" or "-12%": whole values without a fraction, others with one decimal.
std::string Percent(float value, const char* sign) {
  char buffer[32];
  // nearbyint leaves a whole number unchanged, so 12 prints as "12%" and 12.5 as "12.5%", while
  // 12.04 is not whole and gives "12.0%". The sign is only text put in front: 15 with "-" reads
  // "-15%".
  if (std::nearbyint(value) == value) std::snprintf(buffer, sizeof buffer, "%s%.0f%%", sign, double(value));
  else std::snprintf(buffer, sizeof buffer, "%s%.1f%%", sign, double(value));
  return buffer;
}

// Reads specialStatsData without a null test, so callers must have checked IsComplete. The return
// after the switch is reached only by a value outside the four enumerators.
int LevelOf(const SpecialStats& s, UpgradeStatPanel::StatKind stat) {
  using K = UpgradeStatPanel::StatKind;
  const auto& d = *s.specialStatsData;
  switch (stat) {
    case K::CriticalChance: return d.cri_Chance_Level;
    case K::CriticalPercentage: return d.cri_Per_Level;
    case K::Durability: return d.durabilityLevel;
    case K::Cooldown: return d.cooldownLevel;
  }
  return 1;
}

// The highest level a stat reaches by buying. The critical percentage stops one level early.
float CapOf(const SpecialStats& s, UpgradeStatPanel::StatKind stat) {
  using K = UpgradeStatPanel::StatKind;
  const auto& v = *s.specialStatsValues;
  switch (stat) {
    case K::CriticalChance: return v.GetCri_C_MaxLevel();
    // With a maximum of 10 the cap is 9. IsUpgradable asks for a level below the cap, so level 8
    // can still be raised to 9 and level 9 cannot be raised.
    case K::CriticalPercentage: return v.GetCri_P_MaxLevel() - 1;
    case K::Durability: return v.GetDurabilityMaxLevel();
    case K::Cooldown: return v.GetCooldownMaxLevel();
  }
  return 0;
}

}  // namespace

// Fills only the handles that are still empty, so calling it again from Start and ConfigStatsPanel
// picks up what an earlier call missed. The sounds come from the audio manager and stay empty
// until it is found, which is why each use tests them.
void UpgradeStatPanel::FindReferences() {
  if (!playerPurse)
    if (GameObject* player = scene().FindWithTag("Player")) playerPurse = player->GetComponent<Shop::Purse>();
  if (!audioManager) audioManager = scene().FindObjectOfType<Sound::AudioManager>(true);
  if (audioManager) {
    if (!weakPopup) weakPopup = audioManager->GetWeakPopupSound();
    if (!quitSound) quitSound = audioManager->GetNegativeSound();
    if (!upgradeSound) upgradeSound = audioManager->GetDiamondSound();
  }
}

void UpgradeStatPanel::Awake() { FindReferences(); }

void UpgradeStatPanel::Start() {
  FindReferences();
  // A second run would subscribe every button again, and one click would then call Upgrade twice.
  if (started_) return;
  started_ = true;
  // The stat is captured by value because the callback runs long after this local function has
  // gone.
  auto wire = [this](const engine::Handle<engine::Button>& button, StatKind stat) {
    if (button) button->onClick.Subscribe(*this, [this, stat] { Upgrade(stat); });
  };
  wire(upgradeCri_C_Button, StatKind::CriticalChance);
  wire(upgradeCri_P_Button, StatKind::CriticalPercentage);
  wire(upgradeDurabilityButton, StatKind::Durability);
  wire(upgradeCooldownButton, StatKind::Cooldown);
  if (infoButton)
    infoButton->onClick.Subscribe(*this, [this] {
      if (weakPopup) weakPopup->Play();
      Show(guidePanel, true);
    });
  if (quitButton) quitButton->onClick.Subscribe(*this, [this] { ClosePanel(); });
  // Upgrade does not refresh the panel itself; this subscription turns a purchase into new texts
  // and the upgrade sound.
  statUpgraded.Subscribe(*this, [this] { RefreshUI(); });
}

// ---- opening ---------------------------------------------------------------------------------

void UpgradeStatPanel::ConfigStatsPanel(Stats::CharacterClass newClass, ShopMode shopMode, ShopPanel* newShopPanel,
                                        GameObject* character, BuyingInfoPanel* newInfoPanel) {
  FindReferences();
  characterClass = newClass;
  currentShopMode = shopMode;
  shopPanel = newShopPanel;
  selectedCharacter = character;
  infoPanel = newInfoPanel;
  ConfigStatParts(character);
  // Must follow the assignments above, since ShownStats reads selectedCharacter and falls back on
  // characterClass.
  RefreshUI();
}

// For a summoner of archers durability lengthens their life, so the part reads as lifetime.
void UpgradeStatPanel::ConfigStatParts(GameObject* character) {
  auto* special = character ? character->GetComponent<SpecialStats>() : nullptr;
  // A missing character, missing SpecialStats or incomplete data hides all four parts, and the
  // early return keeps the dereference of specialStatsData below from being reached.
  if (!special || !special->IsComplete()) {
    for (auto* part : {&cri_C_Panel, &cri_P_Panel, &durabilityPanel, &cooldownPanel}) Show(*part, false);
    return;
  }
  // The critical parts have no flag in the data and show for every complete character, while
  // durability and cooldown depend on hasDurability and hasCooldown.
  Show(cri_C_Panel, true);
  Show(cri_P_Panel, true);
  const Stats::SpecialStatsData& data = *special->specialStatsData;
  if (!data.hasDurability) {
    Show(durabilityPanel, false);
  } else {
    auto* store = character->GetComponent<Combat::CooldownStore>();
    if (!store || !store->IsSummonerAuto()) {
      Show(durabilityPanel, true);
      const Stats::ChooseSummonType* summon = Ability::CurrentAbility::SummonTypeOf(character);
      // Having no summon type counts as not summoning archers, so the durability label is the
      // default and the two labels never show together from here.
      const bool summonsArchers = summon && summon->GetSummonType() == Stats::SummonType::ARCHER;
      Show(lifetimeType, summonsArchers);
      Show(durabilityType, !summonsArchers);
    }
  }
  Show(cooldownPanel, data.hasCooldown);
}

// ---- refresh ---------------------------------------------------------------------------------

SpecialStats* UpgradeStatPanel::ShownStats() const {
  GameObject* character = selectedCharacter.get();
  if (!character) character = FirstOfClass();
  auto* special = character ? character->GetComponent<SpecialStats>() : nullptr;
  return special && special->IsComplete() ? special : nullptr;
}

bool UpgradeStatPanel::IsUpgradable(const SpecialStats& special, StatKind stat) {
  if (!special.IsComplete()) return false;
  // With a cap of 10, level 9 passes if it has a price and level 10 does not. The price test is
  // part of the rule, so after a true result callers may dereference PriceOf without testing it
  // again.
  return float(LevelOf(special, stat)) < CapOf(special, stat) && PriceOf(special, stat).has_value();
}

// The price is looked up by the current level, not the next one: at level 3 the cost for 3 pays
// for the step to 4.
std::optional<int> UpgradeStatPanel::PriceOf(const SpecialStats& special, StatKind stat) {
  if (!special.IsComplete()) return std::nullopt;
  const Shop::DiamondCostSO& costs = *special.diamondCostData;
  const int level = LevelOf(special, stat);
  switch (stat) {
    case StatKind::CriticalChance: return costs.GetCriticalChanceCost(level);
    case StatKind::CriticalPercentage: return costs.GetCriticalPercentageCost(level);
    case StatKind::Durability: return costs.GetDurabilityCost(level);
    case StatKind::Cooldown: return costs.GetCooldownTimeCost(level);
  }
  return std::nullopt;
}

void UpgradeStatPanel::RefreshStat(const SpecialStats& special, StatKind stat) {
  // Points at the handles of one stat so that the code after the switch serves all four. A new
  // StatKind needs its own case, because those lines dereference these pointers without a null
  // test.
  struct Parts {
    engine::Handle<engine::Text>*value, *cost;
    engine::Handle<GameObject>*diamond, *upgradeLabel, *maxLabel;
    engine::Handle<engine::Button>* button;
  };
  Parts p{};
  const auto& values = *special.specialStatsValues;
  std::string shown;
  switch (stat) {
    case StatKind::CriticalChance:
      p = {&cri_C_Text, &cri_C_Cost, &cri_C_Diamond, &cri_C_U_Text, &cri_C_M_Text, &upgradeCri_C_Button};
      shown = Percent(values.GetCriticalChance(LevelOf(special, stat)), "");
      break;
    case StatKind::CriticalPercentage:
      p = {&cri_P_Text, &cri_P_Cost, &cri_P_Diamond, &cri_P_U_Text, &cri_P_M_Text, &upgradeCri_P_Button};
      shown = Percent(values.GetCriticalPercentage(LevelOf(special, stat)), "");
      break;
    case StatKind::Durability:
      p = {&durabilityText, &durabilityCost, &durabilityDiamond, &durability_U_Text, &durability_M_Text,
           &upgradeDurabilityButton};
      shown = Percent(values.GetDurability(LevelOf(special, stat)), "");
      break;
    case StatKind::Cooldown:
      p = {&cooldownText, &cooldownCost, &cooldown_Diamond, &cooldown_U_Text, &cooldown_M_Text, &upgradeCooldownButton};
      // The table's bonus is shown as a reduction, so a bonus of 15 reads "-15%".
      shown = Percent(values.GetCooldownBonus(LevelOf(special, stat)), "-");
      break;
  }
  if (*p.value) (*p.value)->text = shown;
  const bool upgradable = IsUpgradable(special, stat);
  if (upgradable && *p.cost) (*p.cost)->text = std::to_string(*PriceOf(special, stat));
  // At the top the cost text keeps its last number, and hiding its object here keeps that number
  // from view. Cost, diamond and upgrade label appear together, and the maximum label takes the
  // opposite state.
  if (*p.cost) (*p.cost)->gameObject().SetActive(upgradable);
  Show(*p.diamond, upgradable);
  Show(*p.upgradeLabel, upgradable);
  Show(*p.maxLabel, !upgradable);
  if (*p.button) (*p.button)->interactable = upgradable;
}

void UpgradeStatPanel::RefreshUI() {
  // The flag is tested before it is set: on opening it is false and nothing plays, and after a
  // purchase it is true and the sound is heard.
  if (isOpened && upgradeSound) upgradeSound->Play();
  isOpened = true;
  SpecialStats* special = ShownStats();
  if (!special) return;
  RefreshStat(*special, StatKind::CriticalChance);
  RefreshStat(*special, StatKind::CriticalPercentage);
  if (special->specialStatsData->hasDurability) RefreshStat(*special, StatKind::Durability);
  if (special->specialStatsData->hasCooldown) RefreshStat(*special, StatKind::Cooldown);
}

// ---- buying ----------------------------------------------------------------------------------

GameObject* UpgradeStatPanel::FirstOfClass() const {
  for (Stats::BaseStats* stats : scene().FindObjectsOfTypeAll<Stats::BaseStats>())
    if (stats->GetCharacterClass() == characterClass) return &stats->gameObject();
  return nullptr;
}

GameObject* UpgradeStatPanel::CharacterToUpgrade() const {
  switch (currentShopMode) {
    case ShopMode::SelectPurchasedCharacter:
    case ShopMode::SelectNullCharacter: return FirstOfClass();
    case ShopMode::SelectCurrentCharacter: {
      // This mode acts on the current user of the shop panel's button, so a missing panel, button
      // or user gives null.
      Core::CharacterButtonControl* slot = shopPanel ? shopPanel->GetButtonToAddCharacter() : nullptr;
      return slot ? slot->GetCurrentUser() : nullptr;
    }
    // In the remaining modes there is nobody to upgrade, and Upgrade returns without a sound.
    default: return nullptr;
  }
}

void UpgradeStatPanel::Upgrade(StatKind stat) {
  GameObject* character = CharacterToUpgrade();
  auto* special = character ? character->GetComponent<SpecialStats>() : nullptr;
  // A stat at its top, or one without a price for its level, is not for sale; the disabled
  // button already says so.
  if (!special || !IsUpgradable(*special, stat) || !playerPurse) return;
  // Read before the purchase, because the price depends on the level that the purchase raises.
  const int price = *PriceOf(*special, stat);
  // The exact amount is enough: at a price of 5, a purse of 5 buys and a purse of 4 only plays the
  // error sound.
  if (playerPurse->GetDiamond() < price) {
    if (audioManager) audioManager->PlayErrorSound();
    return;
  }
  // The panel takes no diamonds itself; price and purse go to SpecialStats together with the
  // request.
  switch (stat) {
    case StatKind::CriticalChance: special->UpgradeCriticalChance(price, playerPurse.get()); break;
    case StatKind::CriticalPercentage: special->UpgradeCriticalPercentage(price, playerPurse.get()); break;
    case StatKind::Durability: special->UpgradeDurability(price, playerPurse.get()); break;
    case StatKind::Cooldown: special->UpgradeCooldownTime(price, playerPurse.get()); break;
  }
  // Raised after the upgrade call, so listeners read the stats as the purchase left them.
  statUpgraded.Raise();
}

void UpgradeStatPanel::ClosePanel() {
  // Cleared so that the next opening refreshes silently again.
  isOpened = false;
  if (quitSound) quitSound->Play();
  if (infoPanel && infoPanel->focusPanel) infoPanel->focusPanel->SetActive(true);
  Show(focusPanel, false);
  gameObject().SetActive(false);
}

}  // namespace Kestrow::UI
