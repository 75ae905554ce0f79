/*
 * Fills the shop's character panel and carries out its buttons. ConfigureInfoPanel stores the
 * selection that the later steps read: character, row, shop panel, class, price and mode. A
 * successful action changes the slot, the purse or the level data and then raises onChanged, whose
 * listener RefreshUI rewrites the price and the figures. EditedCharacter resolves the character
 * again on each call, because the selected object can be destroyed in between. Messages and sounds
 * run as routines, and their handles keep them from piling up.
 */
#include "game/UI/BuyingInfoPanel.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/Ability/CurrentAbility.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Core/LanguageSettings.h"
#include "game/Shop/Purse.h"
#include "game/Shop/ShopCharacters.h"
#include "game/Shop/ShopObject.h"
#include "game/Sound/AudioManager.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/CharacterShopStat.h"
#include "game/Stats/ChooseSummonType.h"
#include "game/Stats/Health.h"
#include "game/Stats/InfinitiveStats.h"
#include "game/Stats/InfoStats.h"
#include "game/Stats/Progression.h"
#include "game/Stats/PurchasableObject.h"
#include "game/Stats/SpecialStats.h"
#include "game/UI/ShopPanel.h"
#include "game/UI/UpgradeStatPanel.h"
#include "game/Utils/NumberFormat.h"

namespace Kestrow::UI {

using engine::GameObject;

void BuyingInfoPanel::DeclareFields(engine::Fields<BuyingInfoPanel>& f) {
  f.Add("nameText", &BuyingInfoPanel::nameText);
  f.Add("priceText", &BuyingInfoPanel::priceText);
  f.Add("informText", &BuyingInfoPanel::informText);
  f.Add("levelText", &BuyingInfoPanel::levelText);
  f.Add("damageText", &BuyingInfoPanel::damageText);
  f.Add("cooldownText", &BuyingInfoPanel::cooldownText);
  f.Add("manaText", &BuyingInfoPanel::manaText);
  f.Add("maximizedText", &BuyingInfoPanel::maximizedText);
  f.Add("upgradeText", &BuyingInfoPanel::upgradeText);
  f.Add("abilityName", &BuyingInfoPanel::abilityName);
  f.Add("characterImageHolder", &BuyingInfoPanel::characterImageHolder);
  f.Add("swordIcon", &BuyingInfoPanel::swordIcon);
  f.Add("abilityImage", &BuyingInfoPanel::abilityImage);
  f.Add("buyButton", &BuyingInfoPanel::buyButton);
  f.Add("upgradeButton", &BuyingInfoPanel::upgradeButton);
  f.Add("specialStatsButton", &BuyingInfoPanel::specialStatsButton);
  f.Add("takeOffButton", &BuyingInfoPanel::takeOffButton);
  f.Add("equipButton", &BuyingInfoPanel::equipButton);
  f.Add("quitButton", &BuyingInfoPanel::quitButton);
  f.Add("focusPanel", &BuyingInfoPanel::focusPanel);
  f.Add("statsPanel", &BuyingInfoPanel::statsPanel);
  f.Add("infoPanel", &BuyingInfoPanel::infoPanel);
  f.Add("upgradeGuidePanel", &BuyingInfoPanel::upgradeGuidePanel);
  f.Add("specializeGuidePanel", &BuyingInfoPanel::specializeGuidePanel);
  f.Add("abilityDamage_Exp_Panel", &BuyingInfoPanel::abilityDamage_Exp_Panel);
  f.Add("effectPer1_Exp_Panel", &BuyingInfoPanel::effectPer1_Exp_Panel);
  f.Add("effectPer2_Exp_Panel", &BuyingInfoPanel::effectPer2_Exp_Panel);
  f.Add("effectTime_Exp_Panel", &BuyingInfoPanel::effectTime_Exp_Panel);
  f.Add("durability_Exp_Panel", &BuyingInfoPanel::durability_Exp_Panel);
  f.Add("health_Exp_Panel", &BuyingInfoPanel::health_Exp_Panel);
  f.Add("explanationText", &BuyingInfoPanel::explanationText);
  f.Add("abilityDamageText", &BuyingInfoPanel::abilityDamageText);
  f.Add("effectTimeText", &BuyingInfoPanel::effectTimeText);
  f.Add("effectType", &BuyingInfoPanel::effectType);
  f.Add("effectType2", &BuyingInfoPanel::effectType2);
  f.Add("effectPercen1Text", &BuyingInfoPanel::effectPercen1Text);
  f.Add("effectPercen2Text", &BuyingInfoPanel::effectPercen2Text);
  f.Add("durabilityText", &BuyingInfoPanel::durabilityText);
  f.Add("healthText", &BuyingInfoPanel::healthText);
}

namespace {

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};

// Accepts null, so a widget that is not set in a given panel needs no check at the call.
void Show(engine::GameObject* o, bool show) {
  if (o) o->SetActive(show);
}
void Show(engine::Component* c, bool show) {
  if (c) c->gameObject().SetActive(show);
}
void Write(engine::Text* text, std::string value) {
  if (text) text->text = std::move(value);
}

// A number as plainly as it reads back: 10 prints as "10", 12.5 as "12.5".
std::string ShortestText(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Keeps the asked number of decimals, zeros included, unlike ShortestText: Fixed(12.5, 2) gives
// "12.50".
std::string Fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

std::string UnitFormatted(double value) { return Utils::GetValueBasedOnUnit(value) + Utils::MakeUnitTransformation(value); }

using Shop::IsOwned;
using Shop::StatsOf;

}  // namespace

// ---- the figures ----------------------------------------------------------------------------

std::string BuyingInfoPanel::CooldownText(float cooldown) {
  // Two values print as a dash, 0 and exactly 200; 199.5 prints as "199.5".
  return cooldown == 0 || cooldown == 200 ? "-" : ShortestText(cooldown);
}

std::string BuyingInfoPanel::ManaText(float mana) { return mana == 0 ? "-" : ShortestText(mana); }

std::string BuyingInfoPanel::DamageText(double damage, double abilityDamage) {
  // The empty string is a signal: ConfigureTexts hides the sword icon and the text when it gets
  // one.
  if (damage == 0 && abilityDamage == 0) return {};
  // Ability damage is shown only when there is no plain damage, and the figure is ten times the
  // stored one: 3 and 8 give 30, while 0 and 8 give 80.
  return UnitFormatted((damage == 0 ? abilityDamage : damage) * 10);
}

std::string BuyingInfoPanel::AbilityDamagePercentText(double damage, double abilityDamage) {
  // Without damage there is nothing to compare the ability with: no line rather than "inf%".
  if (abilityDamage == 0 || damage == 0) return {};
  // Ability damage 30 against damage 20 gives "150.00%".
  return Fixed(abilityDamage / damage * 100, 2) + "%";
}

// ---- creation -------------------------------------------------------------------------------

void BuyingInfoPanel::FindReferences() {
  // Runs from Awake, Start and ConfigureInfoPanel. Each reference is looked up only while it is
  // missing, so whatever was absent at first is picked up by a later call. The sounds are copied
  // just once, when the audio manager is found.
  engine::Scene& s = scene();
  if (!audioManager) {
    audioManager = s.FindObjectOfType<Sound::AudioManager>(true);
    if (Sound::AudioManager* audio = audioManager.get()) {
      buySound = audio->buySound;
      positiveSound = audio->positiveSound;
      weakPopup = audio->weakPopupSound;
      strongPopup = audio->strongPopupSound;
      negativeSound = audio->negativeSound;
      errorSound = audio->errorSound;
    }
  }
  if (!player) player = s.FindWithTag("Player");
  // Needs the player from the line before, since the purse is a component on it.
  if (!playerPurse && player) playerPurse = player->GetComponent<Shop::Purse>();
}

void BuyingInfoPanel::Awake() { FindReferences(); }

void BuyingInfoPanel::Start() {
  FindReferences();
  // Both `this` and `action` are captured by value, because the subscription outlives this call.
  auto wire = [this](const engine::Handle<engine::Button>& button, void (BuyingInfoPanel::*action)()) {
    if (button) button->onClick.Subscribe(*this, [this, action] { (this->*action)(); });
  };
  wire(buyButton, &BuyingInfoPanel::BuyObject);
  wire(upgradeButton, &BuyingInfoPanel::UpgradeLevel);
  wire(specialStatsButton, &BuyingInfoPanel::OpenStatsPanel);
  wire(takeOffButton, &BuyingInfoPanel::TakeOffCharacter);
  wire(equipButton, &BuyingInfoPanel::EquipCharacter);
  wire(quitButton, &BuyingInfoPanel::ClosePanel);
  // The link between the actions and the display: they raise onChanged instead of calling
  // RefreshUI, so a raise before this subscription would redraw nothing here.
  onChanged.Subscribe(*this, [this] { RefreshUI(); });
}

// ---- filling --------------------------------------------------------------------------------

void BuyingInfoPanel::ConfigureInfoPanel(int price, GameObject* imageTemplate, GameObject& characterToEdit,
                                         ShopMode shopMode, const std::string& name, const std::string& ability,
                                         ShopPanel* currentShopPanel, Shop::ShopObject* row) {
  FindReferences();
  // The selection is stored before anything is drawn, since the buttons, the price and the texts
  // below fetch the character through EditedCharacter.
  selectedCharacterInRow = characterToEdit;
  selectedRow = row;
  shopPanel = currentShopPanel;
  // A character without stats leaves the previous class in place.
  if (const Stats::BaseStats* stats = StatsOf(&characterToEdit)) currentClass = stats->GetCharacterClass();
  currentObjectPrice = float(price);

  SetButtonsForMode(shopMode);
  Write(nameText.get(), name);
  Write(abilityName.get(), ability);
  Write(explanationText.get(), row ? row->GetExplanation() : std::string());
  // Must be set before ConfigurePriceText, which reads it to choose between purchase price and
  // upgrade cost. SetButtonsForMode may run earlier because it takes the mode as an argument.
  currentShopMode = shopMode;
  ConfigurePriceText();
  ReplaceImage(imageTemplate);
  ConfigureTexts();

  Show(infoPanel.get(), true);
  Show(focusPanel.get(), true);
  if (strongPopup) strongPopup->Play();
}

void BuyingInfoPanel::SetButtonsForMode(ShopMode mode) {
  const bool current = mode == ShopMode::SelectCurrentCharacter;
  // Owned characters, in a slot or not, can be upgraded. An unavailable one shows only the buy
  // button, one in the slot shows take off and upgrade, a purchased one equip and upgrade, and the
  // null mode none of these.
  const bool owned = current || mode == ShopMode::SelectPurchasedCharacter;
  Show(buyButton.get(), mode == ShopMode::SelectUnavailableCharacter);
  Show(takeOffButton.get(), current);
  Show(equipButton.get(), mode == ShopMode::SelectPurchasedCharacter);
  Show(upgradeButton.get(), owned);
  GameObject* character = owned ? EditedCharacter() : nullptr;
  // Needs both an owned character and a SpecialStats component on it.
  Show(specialStatsButton.get(), character && character->GetComponent<Stats::SpecialStats>());
}

void BuyingInfoPanel::ConfigurePriceText() {
  // Before the purchase the label holds the row's price in full digits; afterwards it holds the
  // cost of the next level, shortened with a unit, or a dash without scaling data.
  if (currentShopMode == ShopMode::SelectUnavailableCharacter) {
    Write(priceText.get(), std::to_string(int64_t(currentObjectPrice)));
    return;
  }
  GameObject* character = EditedCharacter();
  const Stats::BaseStats* stats = StatsOf(character);
  const Stats::InfinitiveStats* scaling = stats ? stats->GetInfinitiveData() : nullptr;
  Write(priceText.get(), scaling ? UnitFormatted(scaling->GetUpgradeCost()) : std::string("-"));
}

void BuyingInfoPanel::ReplaceImage(GameObject* imageTemplate) {
  GameObject* holder = characterImageHolder.get();
  if (!holder) return;
  // A copy of the list, so that destroying the children cannot disturb the loop.
  std::vector<GameObject*> previous = holder->transform().children();
  for (GameObject* child : previous) scene().Destroy(*child);
  // Null only empties the holder, which is how HidePanel uses this method. The copy is switched on
  // explicitly because the template may be inactive.
  if (imageTemplate) scene().Instantiate(*imageTemplate, holder).SetActive(true);
}

// The level, the upgrade button and every figure, for the character as it is now.
void BuyingInfoPanel::ConfigureTexts() {
  GameObject* character = EditedCharacter();
  Stats::BaseStats* stats = StatsOf(character);
  // Without stats the earlier texts stay as they are.
  if (!stats) return;
  // Comes before ConfigureUpgradeButton, which compares currentLevel with the maximum.
  currentLevel = stats->CalculateLevel();
  Write(levelText.get(), std::to_string(currentLevel));
  ConfigureUpgradeButton();
  ConfigureExplanationPanels();

  const Stats::InfinitiveStats* scaling = stats->GetInfinitiveData();
  const double damage = scaling ? scaling->GetDamage() : 0;
  const double abilityDamage = scaling ? scaling->GetAbilityDamage() : 0;
  std::string damageLine = DamageText(damage, abilityDamage);
  // Both tests of the line come before it is moved into the label, after which its content can no
  // longer be relied on.
  Show(swordIcon.get(), !damageLine.empty());
  Show(damageText.get(), !damageLine.empty());
  Write(damageText.get(), std::move(damageLine));

  Write(cooldownText.get(), CooldownText(stats->GetStat(Stats::Stat::CooldownTime)));
  Write(manaText.get(), ManaText(stats->GetStat(Stats::Stat::Mana)));
}

void BuyingInfoPanel::ConfigureUpgradeButton() {
  GameObject* character = EditedCharacter();
  const Stats::BaseStats* stats = StatsOf(character);
  const Stats::InfoStats* info = stats ? stats->GetInfoStats() : nullptr;
  // All four conditions must hold, so a character without info data or without a maximum is not
  // capped. With a maximum of 50, level 49 can still be upgraded and level 50 cannot.
  const bool capped = info && info->IsPurchased() && info->hasMaxLevel && currentLevel == info->maxLevel;
  if (upgradeButton) upgradeButton->interactable = !capped;
  // The price and the upgrade label give way to the "maximized" text, and come back when another
  // character is shown.
  Show(priceText.get(), !capped);
  Show(upgradeText.get(), !capped);
  Show(maximizedText.get(), capped);
}

void BuyingInfoPanel::ConfigureExplanationPanels() {
  GameObject* character = EditedCharacter();
  Stats::BaseStats* stats = StatsOf(character);
  if (!stats) return;
  const Stats::InfinitiveStats* scaling = stats->GetInfinitiveData();
  // Empty without scaling data or when either damage is zero, and an empty text hides the whole
  // explanation panel.
  std::string percent =
      scaling ? AbilityDamagePercentText(scaling->GetDamage(), scaling->GetAbilityDamage()) : std::string();
  Show(abilityDamage_Exp_Panel.get(), !percent.empty());
  Write(abilityDamageText.get(), std::move(percent));

  Stats::Progression* table = stats->GetProgression();
  const Stats::CharacterClass c = stats->GetCharacterClass();
  // Asks HasStat before GetStat, so a class without an effect time hides the panel instead of
  // showing a figure.
  const bool hasTime = table && table->HasStat(Stats::Stat::AbilityEffectTime, c);
  Show(effectTime_Exp_Panel.get(), hasTime);
  if (hasTime)
    Write(effectTimeText.get(), Fixed(table->GetStat(Stats::Stat::AbilityEffectTime, c, stats->CalculateLevel()), 1));

  ConfigureEffectLine(0, effectPer1_Exp_Panel.get(), effectType.get(), effectPercen1Text.get());
  ConfigureEffectLine(1, effectPer2_Exp_Panel.get(), effectType2.get(), effectPercen2Text.get());

  ConfigureSummonPanels(character, *stats);
}

// Durability and health describe the warriors a summoner calls: their toughness class from
// the catalogue and their health, which comes from the summoner's own scaling.
void BuyingInfoPanel::ConfigureSummonPanels(GameObject* character, Stats::BaseStats& stats) {
  const Stats::ChooseSummonType* summon = Ability::CurrentAbility::SummonTypeOf(character);
  // Includes the null test of `summon`, which lets the lines below use it whenever this is true.
  const bool summonsWarriors = character && character->GetComponent<Stats::SpecialStats>() && summon &&
                               summon->GetSummonType() == Stats::SummonType::WARRIOR;
  const Stats::CharacterShopStat* entry = stats.GetShopStats();
  Show(durability_Exp_Panel.get(), summonsWarriors && entry);
  if (summonsWarriors && entry) {
    Write(durabilityText.get(), std::string(entry->GetDurabilityAsString()));
    if (engine::Text* text = durabilityText.get()) {
      using R = Stats::DurabilityRate;
      const R rate = entry->durabilityRate;
      // Low is white, VeryHigh is cyan and every rate in between is yellow.
      text->color = rate == R::Low ? engine::Color{1, 1, 1, 1} : rate == R::VeryHigh ? engine::Color{0, 1, 1, 1} : kYellow;
    }
  }
  // Looked up on the object that holds the summon type, not on the summoner.
  const auto* health = summonsWarriors ? summon->GetComponent<Stats::Health>() : nullptr;
  // An immortal warrior has no health worth showing, so its panel stays hidden.
  const bool showHealth = health && !health->IsImmortial();
  Show(health_Exp_Panel.get(), showHealth);
  const Stats::InfinitiveStats* scaling = stats.GetInfinitiveData();
  // Uses the same factor of ten as DamageText: a scaled health of 25 is shown as 250.
  if (showHealth) Write(healthText.get(), UnitFormatted((scaling ? scaling->GetHealth() : 0) * 10));
}

void BuyingInfoPanel::ConfigureEffectLine(int index, GameObject* panel, engine::Text* typeText, engine::Text* valueText) {
  GameObject* character = EditedCharacter();
  Stats::BaseStats* stats = StatsOf(character);
  const Stats::CharacterShopStat* entry = stats ? stats->GetShopStats() : nullptr;
  Stats::Progression* table = stats ? stats->GetProgression() : nullptr;
  // Index 0 is the first effect and any other index the second. The same index picks the
  // catalogue's explanation line, so the two must stay in step.
  const Stats::Stat stat = index == 0 ? Stats::Stat::AbilityEffectPercentage : Stats::Stat::SecondEffectPercentage;
  // SnowEnt is only a filler for missing stats: `entry` is then null, so `shown` is false before
  // the class is used.
  const Stats::CharacterClass c = stats ? stats->GetCharacterClass() : Stats::CharacterClass::SnowEnt;
  // A catalogue entry with fewer explanation lines than effects hides the line.
  const bool shown = entry && table && table->HasStat(stat, c) && size_t(index) < entry->abilityExplanation.size() &&
                     entry->abilityExplanation[size_t(index)].useEffectText;
  Show(panel, shown);
  if (!shown) return;
  const bool positive = entry->abilityExplanation[size_t(index)].isPositive;
  Write(typeText, entry->GetAbilityFunction(index) + " :");
  const float value = table->GetStat(stat, c, stats->CalculateLevel());
  // The sign comes from the catalogue's flag, not from the number: 12.5 reads "+12.5%" in green
  // when positive, and "-12.5%" in yellow otherwise.
  Write(valueText, std::string(positive ? "+" : "-") + Fixed(value, 1) + "%");
  if (valueText) valueText->color = positive ? kGreen : kYellow;
}

// ---- the character being edited ---------------------------------------------------------------

GameObject* BuyingInfoPanel::OwnedTemplateOf(Stats::CharacterClass characterClass) const {
  GameObject* stored = Shop::TemplateOf(scene(), characterClass);
  // A template that is not owned counts as none, so the panel cannot fall back to a character the
  // player has yet to buy.
  return IsOwned(stored) ? stored : nullptr;
}

GameObject* BuyingInfoPanel::EditedCharacter() {
  // More than a getter: when the selected object is gone or about to be destroyed, the stored
  // selection is replaced as well. The result is null if the class is not owned, so callers must
  // test it.
  GameObject* selected = selectedCharacterInRow.get();
  if (selected && !selected->destroyPending()) return selected;
  // The clone it showed was taken off or replaced: its owned template stands in for it.
  selectedCharacterInRow = OwnedTemplateOf(currentClass);
  return selectedCharacterInRow.get();
}

Core::CharacterButtonControl* BuyingInfoPanel::TargetSlot() const {
  return shopPanel ? shopPanel->GetButtonToAddCharacter() : nullptr;
}

GameObject* BuyingInfoPanel::TargetSlotCharacterOfClass() const {
  Core::CharacterButtonControl* slot = TargetSlot();
  // Serves as a test as well as a lookup: null means the slot is missing, empty or holds another
  // class.
  if (!slot || slot->CurrentUserClass() != currentClass) return nullptr;
  return slot->GetCurrentUser();
}

// ---- actions --------------------------------------------------------------------------------

void BuyingInfoPanel::BuyObject() {
  Core::CharacterButtonControl* slot = TargetSlot();
  GameObject* character = EditedCharacter();
  if (!slot || !character || !playerPurse) {
    engine::LogError("BuyingInfoPanel: nothing to buy into (no target slot, character or purse)");
    return;
  }
  if (playerPurse->GetMoney() > currentObjectPrice) {
    slot->BuyCharacter(*character);
    if (selectedRow) selectedRow->DeactiveCostGameobjects();
    // The bought character now sits in the slot, so the mode has to change before the buttons are
    // set from it, or the buy button would stay.
    currentShopMode = ShopMode::SelectCurrentCharacter;
    SetButtonsForMode(currentShopMode);
    playerPurse->SpendMoney(currentObjectPrice);
    // The earlier message routine must be stopped, or its pending hide would take the new message
    // away too soon.
    if (!textCoroutine.empty()) StopRoutine(textCoroutine);
    textCoroutine = StartRoutine(MessageRoutine(IsTurkish() ? "ALINDI!" : "PURCHASED!", kGreen));
    if (buySound) buySound->Play();
  } else {
    StartErrorSound();
    ShowNotEnoughMoney();
  }
  // Raised after a refusal too, so listeners cannot take it as proof of a purchase.
  onChanged.Raise();
}

void BuyingInfoPanel::UpgradeLevel() {
  GameObject* character = nullptr;
  // The mode decides which object stands for the class. A character not yet bought falls to the
  // default and nothing happens.
  switch (currentShopMode) {
    case ShopMode::SelectPurchasedCharacter:
    case ShopMode::SelectNullCharacter:
      // The level data is shared by the class, so any of its characters serves.
      for (Stats::BaseStats* stats : scene().FindObjectsOfTypeAll<Stats::BaseStats>())
        if (stats->GetCharacterClass() == currentClass && !stats->gameObject().destroyPending()) {
          // The first match is enough; objects already waiting to be destroyed are passed over.
          character = &stats->gameObject();
          break;
        }
      break;
    case ShopMode::SelectCurrentCharacter:
      // Only while the target slot still holds this class.
      character = TargetSlotCharacterOfClass();
      // When the slot holds another class, `character` stays null and the press has no effect.
      break;
    default:
      return;
  }
  if (character) UpgradeCharacter(*character);
}

void BuyingInfoPanel::UpgradeCharacter(GameObject& character) {
  Stats::BaseStats* stats = StatsOf(&character);
  Stats::InfinitiveStats* scaling = stats ? stats->GetInfinitiveData() : nullptr;
  if (!scaling || !playerPurse) return;
  // Read before the level and the cost change, so the player pays the amount the price label
  // showed.
  const double cost = scaling->GetUpgradeCost();
  if (cost <= playerPurse->GetMoney()) {
    // A press while the last sound routine still runs upgrades as usual but starts no second
    // sound.
    if (!scene().routines().IsRunning(upgradeSoundCoroutine))
      upgradeSoundCoroutine = StartRoutine(SoundRoutine(buySound, kUpgradeSoundSeconds));
    stats->UpdateLevel();
    playerPurse->SpendMoney(cost);
    scaling->IncreaseCost(character);
    // Raised last, after level, purse and cost have all changed, so that RefreshUI draws the new
    // level with its new cost.
    onChanged.Raise();
  } else {
    ShowNotEnoughMoney();
    StartErrorSound();
  }
}

void BuyingInfoPanel::EquipCharacter() {
  Core::CharacterButtonControl* slot = TargetSlot();
  GameObject* character = EditedCharacter();
  // Tested before any button changes, so an equip that cannot happen leaves the panel as it was.
  if (!slot || !character) return;
  Show(equipButton.get(), false);
  Show(takeOffButton.get(), true);
  slot->ChangeCharacter(*character);
  // From here on UpgradeLevel upgrades the character in the slot instead of searching for one of
  // its class.
  currentShopMode = ShopMode::SelectCurrentCharacter;
  if (positiveSound) positiveSound->Play();
  onChanged.Raise();
}

void BuyingInfoPanel::TakeOffCharacter() {
  // The class is read while the character can still be resolved; the slot test and the template
  // lookup below depend on it.
  if (const Stats::BaseStats* stats = StatsOf(EditedCharacter())) currentClass = stats->GetCharacterClass();
  // A slot that no longer holds this class keeps what it holds.
  Core::CharacterButtonControl* slot = TargetSlot();
  if (slot && TargetSlotCharacterOfClass()) slot->ResetCurrentUser(true);
  // Set after the slot is cleared, so the panel goes on with the owned template instead of the
  // clone that was in the slot.
  selectedCharacterInRow = OwnedTemplateOf(currentClass);
  currentShopMode = ShopMode::SelectPurchasedCharacter;
  Show(takeOffButton.get(), false);
  Show(equipButton.get(), true);
  // A character that was taken off is still owned and can still be upgraded.
  Show(upgradeButton.get(), true);
  if (negativeSound) negativeSound->Play();
  onChanged.Raise();
}

void BuyingInfoPanel::OpenStatsPanel() {
  if (strongPopup) strongPopup->Play();
  // This panel's focus object makes way for the stats panel's own, which is switched on below.
  Show(focusPanel.get(), false);
  Show(statsPanel.get(), true);
  if (auto* stats = statsPanel ? statsPanel->GetComponent<UpgradeStatPanel>() : nullptr) {
    stats->ConfigStatsPanel(currentClass, currentShopMode, shopPanel.get(), EditedCharacter(), this);
    if (stats->focusPanel) stats->focusPanel->SetActive(true);
  }
}

void BuyingInfoPanel::ClosePanel() {
  // The sound belongs to the button press; HidePanel closes the same way without it.
  if (negativeSound) negativeSound->Play();
  HidePanel();
}

void BuyingInfoPanel::HidePanel() {
  // The picture copied in for the character goes with the panel.
  ReplaceImage(nullptr);
  // The handles are dropped, not stopped: after reopening, the first upgrade or error plays its
  // sound without waiting for an old routine to end.
  errorSoundCoroutine = {};
  upgradeSoundCoroutine = {};
  Show(informText.get(), false);
  Show(infoPanel.get(), false);
  Show(focusPanel.get(), false);
}

// An unset infoPanel counts as closed.
bool BuyingInfoPanel::IsOpen() const { return infoPanel && infoPanel->activeSelf(); }

void BuyingInfoPanel::RefreshUI() {
  // Leaves the mode buttons alone, so an action that changes the mode has to set them itself, as
  // BuyObject, EquipCharacter and TakeOffCharacter do.
  ConfigurePriceText();
  ConfigureTexts();
}

// ---- messages and sounds --------------------------------------------------------------------

bool BuyingInfoPanel::IsTurkish() const { return Core::CurrentLanguage() == Languages::Turkish; }

void BuyingInfoPanel::ShowNotEnoughMoney() {
  // Repeated presses restart the message, so it stays up for its full time after the last one.
  if (!textCoroutine.empty()) StopRoutine(textCoroutine);
  textCoroutine = StartRoutine(MessageRoutine(IsTurkish() ? "YETERLİ ALTIN YOK" : "NOT ENOUGH MONEY", kRed));
}

void BuyingInfoPanel::StartErrorSound() {
  // Repeated refusals within the sound's time are silent, although their message still appears.
  if (scene().routines().IsRunning(errorSoundCoroutine)) return;
  errorSoundCoroutine = StartRoutine(SoundRoutine(errorSound, kErrorSoundSeconds));
}

// The text is taken by value, so the coroutine owns its copy and does not depend on the caller's
// string still existing.
engine::Routine BuyingInfoPanel::MessageRoutine(std::string text, engine::Color color) {
  if (informText) {
    informText->text = std::move(text);
    informText->color = color;
  }
  Show(informText.get(), true);
  co_await engine::WaitSeconds(kMessageSeconds);
  // The handle is read again after the wait, since the label may have been destroyed in the
  // meantime.
  Show(informText.get(), false);
}

engine::Routine BuyingInfoPanel::SoundRoutine(engine::Handle<engine::AudioSource> sound, float seconds) {
  if (sound) sound->Play();
  // Nothing follows the wait; it only keeps the routine alive for that long, which is what the
  // IsRunning tests use to hold back the next sound.
  co_await engine::WaitSeconds(seconds);
}

}  // namespace Kestrow::UI
