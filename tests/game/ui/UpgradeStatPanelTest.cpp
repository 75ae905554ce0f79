// The special-stats panel: which parts show, the values and prices, the caps (one level fewer
// for the critical percentage), paying with diamonds, the silent first refresh, and which
// character a purchase acts on in each shop mode.
#include <gtest/gtest.h>

#include "game/Ability/CurrentAbility.h"
#include "game/Combat/CooldownStore.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Shop/DiamondCostSO.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/ChooseSummonType.h"
#include "game/Stats/SpecialStats.h"
#include "game/Stats/SpecialStatsData.h"
#include "game/Stats/SpecialValuesSO.h"
#include "game/UI/ShopPanel.h"
#include "game/UI/UpgradeStatPanel.h"
#include "game/ui/HudWorld.h"

namespace {

using engine::GameObject;
using Kestrow::Stats::CharacterClass;
using Kestrow::UI::ShopMode;
using Kestrow::UI::UpgradeStatPanel;
using Kind = UpgradeStatPanel::StatKind;

// One part of the panel: its frame, value, price, diamond, labels and button.
struct Part {
  // MakePart fills every field. The pointers refer to objects in the world's scene, so a Part must
  // not be used after its world is gone.
  GameObject* frame = nullptr;
  engine::Text* value = nullptr;
  engine::Text* cost = nullptr;
  GameObject* diamond = nullptr;
  GameObject* upgradeLabel = nullptr;
  GameObject* maxLabel = nullptr;
  engine::Button* button = nullptr;
};

// A stats panel with four wired parts, a shop and one set of stat assets. Characters given stats
// by AddSpecialStats all point to the same data asset, so a test can read the result of a purchase
// from data, whichever character it acted on.
class StatPanelWorld : public hud_test::HudWorld {
 public:
  Kestrow::Stats::SpecialStatsData& data = db.CreateAsset<Kestrow::Stats::SpecialStatsData>("special/flame");
  Kestrow::Stats::SpecialValuesSO& values = db.CreateAsset<Kestrow::Stats::SpecialValuesSO>("special/values");
  Kestrow::Shop::DiamondCostSO& costs = db.CreateAsset<Kestrow::Shop::DiamondCostSO>("special/costs");
  GameObject& flameTemplate = db.CreateTemplate("ents/flame");
  GameObject& panelObject = scene.CreateObject("Stats Panel", &canvas);
  UpgradeStatPanel& panel = panelObject.AddComponent<UpgradeStatPanel>();
  // Placed after panelObject, under which MakePart hangs each frame, and before the two labels,
  // whose parent is the durability frame.
  Part chance = MakePart("Chance"), percentage = MakePart("Percentage"), durability = MakePart("Durability"),
       cooldown = MakePart("Cooldown");
  GameObject& durabilityLabel = scene.CreateObject("Durability Label", durability.frame);
  GameObject& lifetimeLabel = scene.CreateObject("Lifetime Label", durability.frame);
  GameObject& shopObject = scene.CreateObject("Shop", &canvas);
  Kestrow::UI::ShopPanel& shop = shopObject.AddComponent<Kestrow::UI::ShopPanel>();

  StatPanelWorld() {
    // Each table holds one value per level, with level 1 at index 0: chance starts at 5 and
    // reaches 25 at level 5.
    values.criticalChance = {5, 10, 15, 20, 25};
    values.criticalPercentage = {50, 60, 70, 80, 90};
    values.cooldownTimeBonus = {0, 10, 20, 30, 40};
    values.durability = {2, 4, 6, 8, 10};
    // The price at index level - 1 buys the next level, so four prices serve five levels: 1
    // diamond goes from level 1 to 2, and 4 diamonds go from level 4 to 5.
    costs.criticalChanceCost = costs.criticalPercentageCost = costs.cooldownTimeCost = costs.durabilityCost = {1, 2, 3, 4};
    data.hasDurability = true;
    AddSpecialStats(flameTemplate);
    panel.cri_C_Panel = chance.frame;
    panel.cri_P_Panel = percentage.frame;
    panel.durabilityPanel = durability.frame;
    panel.cooldownPanel = cooldown.frame;
    Wire(chance, panel.cri_C_Text, panel.cri_C_Cost, panel.cri_C_Diamond, panel.cri_C_U_Text, panel.cri_C_M_Text,
         panel.upgradeCri_C_Button);
    Wire(percentage, panel.cri_P_Text, panel.cri_P_Cost, panel.cri_P_Diamond, panel.cri_P_U_Text, panel.cri_P_M_Text,
         panel.upgradeCri_P_Button);
    Wire(durability, panel.durabilityText, panel.durabilityCost, panel.durabilityDiamond, panel.durability_U_Text,
         panel.durability_M_Text, panel.upgradeDurabilityButton);
    Wire(cooldown, panel.cooldownText, panel.cooldownCost, panel.cooldown_Diamond, panel.cooldown_U_Text,
         panel.cooldown_M_Text, panel.upgradeCooldownButton);
    panel.durabilityType = &durabilityLabel;
    panel.lifetimeType = &lifetimeLabel;
    auto* audio = scene.FindObjectOfType<Kestrow::Sound::AudioManager>(true);
    audio->diamondSound = &Sound("diamond.wav");
    audio->errorSound = &Sound("error.wav");
    // The cap test counts down from exactly this amount.
    purse.GainDiamond(100);
    // The panel has run a frame before a test opens it. Tests may still change levels, flags and
    // prices after this, as long as they do so before Open, which refreshes the parts without
    // another step.
    Step();
  }

  void AddSpecialStats(GameObject& o) {
    auto& stats = o.AddComponent<Kestrow::Stats::BaseStats>();
    stats.characterClass = CharacterClass::FlameEnt;
    auto& special = o.AddComponent<Kestrow::Stats::SpecialStats>();
    special.specialStatsData = &data;
    special.specialStatsValues = &values;
    special.diamondCostData = &costs;
  }
  // The default mode is one in which a purchase goes through without a character in a shop slot.
  void Open(GameObject* character, ShopMode mode = ShopMode::SelectPurchasedCharacter) {
    panel.ConfigStatsPanel(CharacterClass::FlameEnt, mode, &shop, character, nullptr);
  }
  // The price, diamond and both labels hang under the button, while the value hangs beside it
  // under the frame.
  Part MakePart(const std::string& name) {
    Part p;
    p.frame = &scene.CreateObject(name, &panelObject);
    p.value = &scene.CreateObject("Value", p.frame).AddComponent<engine::Text>();
    p.button = &scene.CreateObject("Button", p.frame).AddComponent<engine::Button>();
    p.cost = &scene.CreateObject("Cost", &p.button->gameObject()).AddComponent<engine::Text>();
    p.diamond = &scene.CreateObject("Diamond", &p.button->gameObject());
    p.upgradeLabel = &scene.CreateObject("Upgrade", &p.button->gameObject());
    p.maxLabel = &scene.CreateObject("Max", &p.button->gameObject());
    return p;
  }
  // The handles come by reference, so each assignment writes straight into the panel's own field.
  // Three neighbouring parameters share a type, so swapping two of them at a call would still
  // compile.
  static void Wire(Part& p, engine::Handle<engine::Text>& value, engine::Handle<engine::Text>& cost,
                   engine::Handle<GameObject>& diamond, engine::Handle<GameObject>& upgradeLabel,
                   engine::Handle<GameObject>& maxLabel, engine::Handle<engine::Button>& button) {
    value = p.value;
    cost = p.cost;
    diamond = p.diamond;
    upgradeLabel = p.upgradeLabel;
    maxLabel = p.maxLabel;
    button = p.button;
  }
  engine::AudioSource& Sound(const char* clip) {
    auto& s = scene.CreateObject(clip).AddComponent<engine::AudioSource>();
    s.clip = clip;
    // The counts of exactly 0 or 1 plays hold only if no source starts by itself.
    s.playOnAwake = false;
    return s;
  }
  // True only when all five signs agree, so a false result says merely that at least one is off;
  // the cap test therefore checks the max label separately. activeSelf is an object's own switch,
  // so a hidden frame above does not change the answer.
  static bool ForSale(const Part& p) {
    return p.button->interactable && p.cost->gameObject().activeSelf() && p.diamond->activeSelf() &&
           p.upgradeLabel->activeSelf() && !p.maxLabel->activeSelf();
  }
};

TEST(UpgradeStatPanel, ShowsValuesAndPricesAndBuysWithEqualDiamondsTheFirstRefreshSilent) {
  StatPanelWorld w;
  w.Open(&w.flameTemplate);
  EXPECT_EQ(w.chance.value->text, "5%");
  // The minus sign is part of the cooldown text even when the bonus at level 1 is 0.
  EXPECT_EQ(w.cooldown.value->text, "-0%");
  EXPECT_EQ(w.durability.value->text, "2%");
  EXPECT_EQ(w.chance.cost->text, "1");
  EXPECT_EQ(w.mixer.PlayCount("diamond.wav"), 0) << "the first refresh after opening is silent";

  w.purse.SpendDiamond(w.purse.GetDiamond() - 1);  // exactly the price
  // Level 1 becomes 2, so the value moves to the second entry, 10, and the next price to the
  // second price, 2.
  w.chance.button->Click();
  EXPECT_EQ(w.data.cri_Chance_Level, 2);
  EXPECT_EQ(w.purse.GetDiamond(), 0);
  EXPECT_EQ(w.chance.value->text, "10%");
  EXPECT_EQ(w.chance.cost->text, "2");
  EXPECT_EQ(w.mixer.PlayCount("diamond.wav"), 1);

  w.cooldown.button->Click();  // 0 diamonds for a price of 1
  EXPECT_EQ(w.data.cooldownLevel, 1);
  EXPECT_EQ(w.mixer.PlayCount("error.wav"), 1);
  EXPECT_EQ(w.mixer.PlayCount("diamond.wav"), 1);
}

TEST(UpgradeStatPanel, ChanceStopsAtTheTableLengthAndPercentageOneLevelEarlier) {
  StatPanelWorld w;
  // Six prices are more than either stat can use, so running out of prices cannot be what stops
  // the purchases.
  w.costs.criticalChanceCost = w.costs.criticalPercentageCost = {1, 1, 1, 1, 1, 1};
  w.Open(&w.flameTemplate);
  // Eight rounds overshoot both caps. Chance takes four purchases from level 1 to 5 and percentage
  // three from 1 to 4, so 7 of the 100 diamonds go and the remaining clicks cost nothing.
  for (int i = 0; i < 8; ++i) {
    w.chance.button->Click();
    w.percentage.button->Click();
  }
  EXPECT_EQ(w.data.cri_Chance_Level, 5);
  EXPECT_EQ(w.data.cri_Per_Level, 4);
  EXPECT_FALSE(StatPanelWorld::ForSale(w.chance));
  EXPECT_TRUE(w.chance.maxLabel->activeSelf());
  EXPECT_FALSE(StatPanelWorld::ForSale(w.percentage));
  EXPECT_EQ(w.purse.GetDiamond(), 100 - 4 - 3);
}

TEST(UpgradeStatPanel, ALevelPastTheCapOrWithoutAPriceIsNotForSale) {
  struct Case {
    const char* why;
    int level;
    std::vector<int> prices;
    bool forSale;
  };
  // Level 3 needs the price at index 2: the first row pays 3 diamonds for level 4, while the last
  // has only two prices and sells nothing. Level 9 lies beyond the five values and is left at 9,
  // not pulled back to the cap.
  const Case cases[] = {
      {"below the cap, priced", 3, {1, 2, 3, 4}, true},
      {"restored past the cap", 9, {1, 2, 3, 4}, false},
      {"no price for the level", 3, {1, 2}, false},
  };
  for (const Case& c : cases) {
    StatPanelWorld w;
    w.data.durabilityLevel = c.level;
    w.costs.durabilityCost = c.prices;
    w.Open(&w.flameTemplate);
    EXPECT_EQ(StatPanelWorld::ForSale(w.durability), c.forSale) << c.why;
    int diamonds = w.purse.GetDiamond();
    // Called directly instead of through the button, so the refusal has to come from the purchase
    // itself and not from a button that takes no clicks.
    w.panel.Upgrade(Kind::Durability);
    EXPECT_EQ(w.data.durabilityLevel, c.level + (c.forSale ? 1 : 0)) << c.why;
    // The price is looked up only when the row is for sale; level 9 would otherwise index past the
    // end of the four prices.
    EXPECT_EQ(w.purse.GetDiamond(), diamonds - (c.forSale ? c.prices[size_t(c.level) - 1] : 0)) << c.why;
  }
}

TEST(UpgradeStatPanel, ThePartsFollowTheCharactersStats) {
  struct Case {
    const char* why;
    bool hasSpecialStats, hasDurability, hasCooldown, summonsArchers;
    // The expected frames. Chance also stands for the critical percentage, since both appear
    // exactly when the character has special stats.
    bool chance, durability, cooldown;
  };
  const Case cases[] = {
      {"all four", true, true, true, false, true, true, true},
      {"no durability", true, false, true, false, true, false, true},
      {"no cooldown", true, true, false, false, true, true, false},
      {"no special stats: nothing to show or buy", false, true, true, false, false, false, false},
      {"a summoner of archers: durability lengthens their life", true, true, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    StatPanelWorld w;
    GameObject& character = w.scene.CreateObject("character");
    // Without this call the character has no link to data, so the durability and cooldown flags
    // set below cannot bring up any part.
    if (c.hasSpecialStats) w.AddSpecialStats(character);
    w.data.hasDurability = c.hasDurability;
    w.data.hasCooldown = c.hasCooldown;
    if (c.summonsArchers) {
      GameObject& archer = w.scene.CreateObject("archer");
      // The archer type sits on the summoned object, not on the character, so the panel has to
      // follow the character's ability to its summon prefab to choose the label.
      archer.AddComponent<Kestrow::Stats::ChooseSummonType>().summonType = Kestrow::Stats::SummonType::ARCHER;
      character.AddComponent<Kestrow::Ability::CurrentAbility>().summonPrefab = &archer;
    }
    w.Open(&character, ShopMode::SelectNullCharacter);
    EXPECT_EQ(w.chance.frame->activeSelf(), c.chance) << c.why;
    EXPECT_EQ(w.percentage.frame->activeSelf(), c.chance) << c.why;
    EXPECT_EQ(w.durability.frame->activeSelf(), c.durability) << c.why;
    EXPECT_EQ(w.cooldown.frame->activeSelf(), c.cooldown) << c.why;
    // The two labels share the durability frame and exactly one is on, so they are compared only
    // where that frame shows.
    if (c.durability) {
      EXPECT_EQ(w.lifetimeLabel.activeSelf(), c.summonsArchers) << c.why;
      EXPECT_EQ(w.durabilityLabel.activeSelf(), !c.summonsArchers) << c.why;
    }
  }
}

TEST(UpgradeStatPanel, APurchaseActsOnTheCharacterTheShopModeNames) {
  struct Case {
    ShopMode mode;
    bool slotHoldsOne;
    bool buys;
  };
  // With SelectCurrentCharacter the purchase depends on the slot's occupant: an empty slot buys
  // nothing even though Open still passes the template. The first two modes buy with the slot
  // empty, and SelectUnavailableCharacter refuses.
  const Case cases[] = {{ShopMode::SelectPurchasedCharacter, false, true},
                        {ShopMode::SelectNullCharacter, false, true},
                        {ShopMode::SelectCurrentCharacter, false, false},
                        {ShopMode::SelectCurrentCharacter, true, true},
                        {ShopMode::SelectUnavailableCharacter, false, false}};
  for (const Case& c : cases) {
    StatPanelWorld w;
    GameObject& slotObject = w.scene.CreateObject("Slot", &w.canvas);
    auto& slot = slotObject.AddComponent<Kestrow::Core::CharacterButtonControl>();
    w.shop.buttonToAddCharacter = &slot;
    if (c.slotHoldsOne) {
      // The placed copy uses the same data asset as its template, so its purchase also shows up in
      // data.
      GameObject& placed = w.scene.Instantiate(w.flameTemplate);
      slot.currentUser = &placed;
    }
    w.Open(&w.flameTemplate, c.mode);
    // The purse holds 100 diamonds and the price at level 1 is 1, so a refusal here can come only
    // from the mode or the empty slot.
    w.panel.Upgrade(Kind::CriticalChance);
    EXPECT_EQ(w.data.cri_Chance_Level, c.buys ? 2 : 1) << int(c.mode) << " slot " << c.slotHoldsOne;
  }
}

}  // namespace
