#pragma once
// BuyingInfoPanel: the panel of one character, opened from a shop row or an occupied slot (tag
// "BuyingInfoPanel"). It shows the level, damage, cooldown, mana and effect values and, by the
// shop mode, offers Buy, Upgrade, Equip and Take off against the shop's target slot. Every
// action raises onChanged, on which the panel refreshes itself (Observer). Coins go through
// the player's Purse: buying needs strictly more coins than the price, upgrading at least the
// cost.
//
// The component sits on an always-active holder; `infoPanel` (the frame) and `focusPanel` (the
// dimmed screen behind it) are the holder's children, so the controller can close them all.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Stats/CharacterClass.h"
#include "game/UI/ShopMode.h"

namespace Kestrow::Core {
class CharacterButtonControl;
}
namespace Kestrow::Shop {
class Purse;
class ShopObject;
}  // namespace Kestrow::Shop
namespace Kestrow::Sound {
class AudioManager;
}
namespace Kestrow::Stats {
class BaseStats;
}

namespace Kestrow::UI {

class ShopPanel;

class BuyingInfoPanel : public engine::Component {
 public:
  static constexpr float kMessageSeconds = 2;
  static constexpr float kErrorSoundSeconds = 0.66f;
  static constexpr float kUpgradeSoundSeconds = 0.45f;

  // ---- authored ----
  engine::Handle<engine::Text> nameText;
  engine::Handle<engine::Text> priceText;
  engine::Handle<engine::Text> informText;
  engine::Handle<engine::Text> levelText;
  engine::Handle<engine::Text> damageText;
  engine::Handle<engine::Text> cooldownText;
  engine::Handle<engine::Text> manaText;
  engine::Handle<engine::GameObject> maximizedText;
  engine::Handle<engine::GameObject> upgradeText;
  engine::Handle<engine::Text> abilityName;
  engine::Handle<engine::GameObject> characterImageHolder;
  engine::Handle<engine::Image> swordIcon;
  engine::Handle<engine::Image> abilityImage;
  engine::Handle<engine::Button> buyButton;
  engine::Handle<engine::Button> upgradeButton;
  engine::Handle<engine::Button> specialStatsButton;
  engine::Handle<engine::Button> takeOffButton;
  engine::Handle<engine::Button> equipButton;
  engine::Handle<engine::Button> quitButton;
  engine::Handle<engine::GameObject> focusPanel;
  engine::Handle<engine::GameObject> statsPanel;
  engine::Handle<engine::GameObject> infoPanel;
  engine::Handle<engine::GameObject> upgradeGuidePanel;
  engine::Handle<engine::GameObject> specializeGuidePanel;
  engine::Handle<engine::GameObject> abilityDamage_Exp_Panel;
  engine::Handle<engine::GameObject> effectPer1_Exp_Panel;
  engine::Handle<engine::GameObject> effectPer2_Exp_Panel;
  engine::Handle<engine::GameObject> effectTime_Exp_Panel;
  engine::Handle<engine::GameObject> durability_Exp_Panel;
  engine::Handle<engine::GameObject> health_Exp_Panel;
  engine::Handle<engine::Text> explanationText;
  engine::Handle<engine::Text> abilityDamageText;
  engine::Handle<engine::Text> effectTimeText;
  engine::Handle<engine::Text> effectType;
  engine::Handle<engine::Text> effectType2;
  engine::Handle<engine::Text> effectPercen1Text;
  engine::Handle<engine::Text> effectPercen2Text;
  engine::Handle<engine::Text> durabilityText;
  engine::Handle<engine::Text> healthText;

  // ---- found when created ----
  engine::Handle<Sound::AudioManager> audioManager;
  engine::Handle<engine::AudioSource> buySound;
  engine::Handle<engine::AudioSource> positiveSound;
  engine::Handle<engine::AudioSource> weakPopup;
  engine::Handle<engine::AudioSource> strongPopup;
  engine::Handle<engine::AudioSource> negativeSound;
  engine::Handle<engine::AudioSource> errorSound;
  engine::Handle<Shop::Purse> playerPurse;
  engine::Handle<ShopPanel> shopPanel;
  engine::Handle<engine::GameObject> player;

  // ---- run time ----
  engine::Handle<engine::GameObject> selectedCharacterInRow;
  engine::Handle<Shop::ShopObject> selectedRow;
  engine::RoutineHandle errorSoundCoroutine;
  engine::RoutineHandle textCoroutine;
  engine::RoutineHandle upgradeSoundCoroutine;
  ShopMode currentShopMode = ShopMode::SelectUnavailableCharacter;
  Stats::CharacterClass currentClass = Stats::CharacterClass::SnowEnt;
  float currentObjectPrice = 0;
  int currentLevel = 1;
  engine::Event onChanged;

  static void DeclareFields(engine::Fields<BuyingInfoPanel>& f);

  void Awake() override;
  void Start() override;

  // Fills the panel for `characterToEdit` in `shopMode` and opens it.
  void ConfigureInfoPanel(int price, engine::GameObject* imageTemplate, engine::GameObject& characterToEdit,
                          ShopMode shopMode, const std::string& name, const std::string& ability,
                          ShopPanel* currentShopPanel, Shop::ShopObject* row);

  void BuyObject();
  void UpgradeLevel();
  void OpenStatsPanel();
  void TakeOffCharacter();
  void EquipCharacter();
  void ClosePanel();
  void RefreshUI();

  bool IsOpen() const;
  // Closes without a sound (a slot opening its list, a battle starting).
  void HidePanel();

  // ---- the figures as the panel writes them ----
  // A cooldown of 0 or 200 means "none": "-".
  static std::string CooldownText(float cooldown);
  static std::string ManaText(float mana);
  // Damage and ability damage x 10, unit-formatted; empty when both are 0 (the line hides).
  static std::string DamageText(double damage, double abilityDamage);
  // Ability damage as a percentage of damage; empty (the line hides) without ability damage or
  // without damage to compare it with.
  static std::string AbilityDamagePercentText(double damage, double abilityDamage);

 private:
  void FindReferences();
  void SetButtonsForMode(ShopMode mode);
  void ConfigureUpgradeButton();
  void ConfigureTexts();
  void ConfigurePriceText();
  void ConfigureExplanationPanels();
  void ConfigureEffectLine(int index, engine::GameObject* panel, engine::Text* typeText, engine::Text* valueText);
  void ConfigureSummonPanels(engine::GameObject* character, Stats::BaseStats& stats);
  void ReplaceImage(engine::GameObject* imageTemplate);
  // The character the panel edits: the selected one while it exists, else the first owned
  // template of its class (after a Take off, or a restore into its slot).
  engine::GameObject* EditedCharacter();
  engine::GameObject* OwnedTemplateOf(Stats::CharacterClass characterClass) const;
  Core::CharacterButtonControl* TargetSlot() const;
  // The target slot's character when it is of the panel's class, else null.
  engine::GameObject* TargetSlotCharacterOfClass() const;
  void UpgradeCharacter(engine::GameObject& character);
  bool IsTurkish() const;
  void ShowNotEnoughMoney();
  void StartErrorSound();

  engine::Routine MessageRoutine(std::string text, engine::Color color);
  engine::Routine SoundRoutine(engine::Handle<engine::AudioSource> sound, float seconds);
};

}  // namespace Kestrow::UI
