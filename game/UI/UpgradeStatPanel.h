#pragma once
// UpgradeStatPanel: the special-stats panel, opened from the buying panel for one character.
// It shows the character's critical chance, critical damage, cooldown bonus and durability
// (the parts the character has), each with its value, its diamond price and an upgrade
// button, and buys one level at a time with diamonds. The information button opens the
// explanation of the four stats.
//
// Special-stat data is shared by every copy of a character, so a level bought on the
// template counts for the placed clone too.
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Stats/CharacterClass.h"
#include "game/UI/ShopMode.h"

namespace Kestrow::Shop {
class Purse;
}
namespace Kestrow::Sound {
class AudioManager;
}
namespace Kestrow::Stats {
class SpecialStats;
}

namespace Kestrow::UI {

class BuyingInfoPanel;
class ShopPanel;

class UpgradeStatPanel : public engine::Component {
 public:
  // The four stats, for the handlers and the refresh.
  enum class StatKind { CriticalChance, CriticalPercentage, Durability, Cooldown };

  // ---- authored ----
  engine::Handle<engine::GameObject> cri_P_Panel, cri_C_Panel, durabilityPanel, cooldownPanel;
  engine::Handle<engine::GameObject> focusPanel, guidePanel, playerGuidePanel;
  engine::Handle<engine::Button> upgradeCri_C_Button, upgradeCri_P_Button, upgradeDurabilityButton, upgradeCooldownButton;
  engine::Handle<engine::Button> quitButton, infoButton;
  engine::Handle<engine::Text> cri_P_Text, cri_C_Text, durabilityText, cooldownText;
  engine::Handle<engine::Text> cri_C_Cost, cri_P_Cost, durabilityCost, cooldownCost;
  engine::Handle<engine::GameObject> durabilityType, lifetimeType;
  engine::Handle<engine::GameObject> cri_C_Diamond, cri_P_Diamond, durabilityDiamond, cooldown_Diamond;
  engine::Handle<BuyingInfoPanel> infoPanel;
  engine::Handle<engine::GameObject> cri_C_U_Text, cri_C_M_Text, cri_P_U_Text, cri_P_M_Text;
  engine::Handle<engine::GameObject> durability_U_Text, durability_M_Text, cooldown_U_Text, cooldown_M_Text;

  // ---- found / run time ----
  engine::Handle<ShopPanel> shopPanel;
  engine::Handle<engine::GameObject> selectedCharacter;
  engine::Handle<Sound::AudioManager> audioManager;
  engine::Handle<engine::AudioSource> weakPopup;
  engine::Handle<engine::AudioSource> quitSound;
  engine::Handle<engine::AudioSource> upgradeSound;  // the registry's diamond sound
  engine::Handle<Shop::Purse> playerPurse;
  Stats::CharacterClass characterClass = Stats::CharacterClass::SnowEnt;
  ShopMode currentShopMode = ShopMode::SelectUnavailableCharacter;
  bool isOpened = false;  // the first refresh after opening is silent
  engine::Event statUpgraded;

  static void DeclareFields(engine::Fields<UpgradeStatPanel>& f);

  void Awake() override;
  void Start() override;

  // Called by the buying panel's Special stats button.
  void ConfigStatsPanel(Stats::CharacterClass newClass, ShopMode shopMode, ShopPanel* newShopPanel,
                        engine::GameObject* character, BuyingInfoPanel* newInfoPanel);
  void ConfigStatParts(engine::GameObject* character);
  void RefreshUI();
  void Upgrade(StatKind stat);
  void ClosePanel();

  // The level a stat can still be bought at: below its cap (the table's length; one fewer for
  // the critical percentage) and with a price for the level.
  static bool IsUpgradable(const Stats::SpecialStats& special, StatKind stat);
  // The diamond price of going up from the stat's current level, or none.
  static std::optional<int> PriceOf(const Stats::SpecialStats& special, StatKind stat);

 private:
  void FindReferences();
  // The character a purchase acts on in the current mode, or null.
  engine::GameObject* CharacterToUpgrade() const;
  engine::GameObject* FirstOfClass() const;
  // The character shown: the one the panel was opened for while it exists.
  Stats::SpecialStats* ShownStats() const;
  void RefreshStat(const Stats::SpecialStats& special, StatKind stat);

  bool started_ = false;
};

}  // namespace Kestrow::UI
