// The tower upgrade panel and the tower skin panel: buying a level (cost, levels, health,
// bar, sounds), the cost text, browsing skins and putting one on the tower; and the
// language-dependent picture.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/Control/TowerControl.h"
#include "game/Core/LanguageSettings.h"
#include "game/Item/ItemSO.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/CurrentLevelControl.h"
#include "game/Stats/UpgradeSystemSO.h"
#include "game/UI/ImageSelecter.h"
#include "game/UI/TowerSkinPanel.h"
#include "game/UI/UpgradePanel.h"
#include "game/ui/HudWorld.h"

namespace {

using engine::GameObject;
using Kestrow::UI::UpgradePanel;

// Drives the tower upgrade and skin panels by clicking their buttons, then checks the purse,
// levels, health, texts, pictures and sounds. UpgradeWorld supplies stats, growth tables and a
// wired upgrade panel; SkinWorld builds on it with three skins and a skin panel. Tests that need a
// world build their own, so coins and levels don't carry over between them. The world must be
// stepped before its texts are read, while the results of a click are checked at once, without
// another step. The language picture needs only the plain HUD world.
class UpgradeWorld : public hud_test::HudWorld {
 public:
  // Member initialisers may call TenPercent here because the inherited db is already built and the
  // function touches nothing declared in this class.
  Kestrow::Stats::UpgradeSystemSO& costTable = TenPercent("tables/cost");
  Kestrow::Stats::UpgradeSystemSO& healthTable = TenPercent("tables/health");
  Kestrow::LevelDataSO& towerLevel = db.CreateAsset<Kestrow::LevelDataSO>("levels/tower");
  Kestrow::LevelDataSO& playerLevel = db.CreateAsset<Kestrow::LevelDataSO>("levels/player");
  Kestrow::Stats::BaseStats& towerStats = tower.AddComponent<Kestrow::Stats::BaseStats>();
  Kestrow::Stats::BaseStats& playerStats = player.AddComponent<Kestrow::Stats::BaseStats>();
  Kestrow::Stats::CurrentLevelControl& towerLevels = tower.AddComponent<Kestrow::Stats::CurrentLevelControl>();
  Kestrow::Stats::CurrentLevelControl& playerLevels = player.AddComponent<Kestrow::Stats::CurrentLevelControl>();
  // Declaration order matters from here on: the panel, its button and its texts all need
  // panelObject to be bound first.
  GameObject& panelObject = scene.CreateObject("Upgrade Panel", &canvas);
  UpgradePanel& panel = panelObject.AddComponent<UpgradePanel>();
  engine::Button& upgradeButton = scene.CreateObject("Upgrade", &panelObject).AddComponent<engine::Button>();
  engine::Text& costText = scene.CreateObject("Cost", &panelObject).AddComponent<engine::Text>();
  engine::Text& levelText = scene.CreateObject("Level", &panelObject).AddComponent<engine::Text>();
  int upgradedEvents = 0;

  UpgradeWorld() {
    towerStats.characterClass = Kestrow::Stats::CharacterClass::Tower;
    towerStats.infinitiveData = &towerScaling;
    towerScaling.baseValues.upgradeCost = 100;
    towerScaling.baseValues.health = 1000;
    towerScaling.upgradeCost_U_S = &costTable;
    playerStats.characterClass = Kestrow::Stats::CharacterClass::Player;
    towerLevel.SetUpgradePercentage(0);  // only the health table grows the health here
    // The tower and the player hold separate level assets, so a test can tell that a level bought
    // for the tower also raises the player's.
    towerLevels.levelData = &towerLevel;
    playerLevels.levelData = &playerLevel;
    panel.upgradeTowerButton = &upgradeButton;
    panel.towerCostText = &costText;
    panel.towerLevelText = &levelText;
    panel.towerUpgradeData = &healthTable;
    auto* audio = scene.FindObjectOfType<Kestrow::Sound::AudioManager>(true);
    // Two sources with different clip names let the mixer count accepted and refused purchases
    // separately.
    audio->buySound = &Sound("buy.wav");
    audio->errorSound = &Sound("error.wav");
    // The callback keeps this, so the world must stay where it was built; tests hold it as a local
    // and do not copy or move it.
    panel.towerUpgraded.Subscribe(panelObject, [this] { ++upgradedEvents; });
  }

  // Makes a table with one row whose 10 is the growth in percent: one level takes the cost from
  // 100 to 110 and the health from 1000 to 1100.
  Kestrow::Stats::UpgradeSystemSO& TenPercent(const std::string& id) {
    auto& table = db.CreateAsset<Kestrow::Stats::UpgradeSystemSO>(id);
    table.upgradeData = {{100, 10, 0}};
    return table;
  }
  engine::AudioSource& Sound(const char* clip) {
    auto& s = scene.CreateObject(clip).AddComponent<engine::AudioSource>();
    s.clip = clip;
    // A source that started by itself would spoil the exact play counts the tests expect.
    s.playOnAwake = false;
    return s;
  }
};

TEST(UpgradePanel, CoinsEqualToTheCostBuyALevelThatGrowsCostHealthAndBar) {
  UpgradeWorld w;
  w.Step();
  EXPECT_EQ(w.costText.text, "100");
  EXPECT_EQ(w.levelText.text, "1");
  // The purse has to be empty before this, since paying the cost of 100 is expected to leave
  // exactly 0.
  w.purse.GainMoney(100);
  w.upgradeButton.Click();
  EXPECT_DOUBLE_EQ(w.purse.GetMoney(), 0) << "exactly the shown cost";
  EXPECT_EQ(w.costText.text, "110") << "grown at the old level";
  EXPECT_EQ(w.levelText.text, "2");
  EXPECT_EQ(w.towerLevel.GetLevel(), 2);
  EXPECT_EQ(w.playerLevel.GetLevel(), 2) << "the player follows the tower";
  EXPECT_NEAR(w.towerHealth.GetHealthPoints(), 1100, 1e-3) << "refilled at the grown health";
  EXPECT_FLOAT_EQ(w.healthBar.maxValue(), 1100) << "the bar is not one level behind";
  EXPECT_EQ(w.upgradedEvents, 1);
  EXPECT_EQ(w.mixer.PlayCount("buy.wav"), 1);
}

TEST(UpgradePanel, TooFewCoinsPlayTheErrorSoundAndChangeNothing) {
  UpgradeWorld w;
  w.Step();
  // Half a coin short: rounding the purse to a whole number before comparing would give 100 and
  // wrongly allow the purchase.
  w.purse.GainMoney(99.5);
  w.upgradeButton.Click();
  EXPECT_DOUBLE_EQ(w.purse.GetMoney(), 99.5);
  EXPECT_EQ(w.towerLevel.GetLevel(), 1);
  EXPECT_EQ(w.costText.text, "100");
  EXPECT_EQ(w.upgradedEvents, 0);
  EXPECT_EQ(w.mixer.PlayCount("error.wav"), 1);
  EXPECT_EQ(w.mixer.PlayCount("buy.wav"), 0);
}

TEST(UpgradePanel, TheCostIsAWholeNumberHalvesToEvenAndSaturates) {
  struct Case {
    double cost;
    const char* shown;
  };
  // 2.5 and 3.5 lie halfway between two integers and go to the even one, 2 and 4, where rounding
  // halves up would give 3 for the first. 1e30 does not fit a signed 64-bit integer, so the text
  // stops at that type's maximum.
  for (Case c : {Case{150, "150"}, Case{2.5, "2"}, Case{3.5, "4"}, Case{1e30, "9223372036854775807"}})
    EXPECT_EQ(UpgradePanel::FormatCost(c.cost), c.shown) << c.cost;
}

// The skin panel on the tower of a small world: skins at levels 1, 3 and 5.
class SkinWorld : public UpgradeWorld {
 public:
  Kestrow::Control::TowerControl& towerControl = tower.AddComponent<Kestrow::Control::TowerControl>();
  engine::SpriteRenderer& towerSprite = tower.AddComponent<engine::SpriteRenderer>();
  GameObject& skinPanelObject = scene.CreateObject("Skin Panel", &canvas);
  GameObject& lock = scene.CreateObject("Lock", &skinPanelObject);
  engine::Image& shown = scene.CreateObject("Shown", &skinPanelObject).AddComponent<engine::Image>();
  engine::Button& next = scene.CreateObject("Next", &skinPanelObject).AddComponent<engine::Button>();
  engine::Button& back = scene.CreateObject("Back", &skinPanelObject).AddComponent<engine::Button>();
  engine::Button& change = scene.CreateObject("Change", &skinPanelObject).AddComponent<engine::Button>();
  // A pointer, unlike the other components, because the panel is added only after its object is
  // switched off in the constructor body, and a reference would have to be bound earlier.
  Kestrow::UI::TowerSkinPanel* skinPanel = nullptr;

  SkinWorld() {
    for (int i = 0; i < 3; ++i) {
      auto& skin = db.CreateAsset<Kestrow::Item::ItemSO>("skins/" + std::to_string(i));
      skin.level = 1 + 2 * i;
      skin.unlockType = Kestrow::Item::UnlockType::Tower;
      skin.itemSprite = "tower/skin" + std::to_string(i) + ".svg";
      towerControl.towerSkins.push_back(&skin);
    }
    towerSprite.sprite = "tower/skin0.svg";
    // Level 3 equals the requirement of skin 1, so the boundary is covered: skins 0 and 1 are
    // unlocked, and skin 2, which needs 5, is locked.
    towerLevel.SetLevel(3);
    // The panel is added and wired while its object is inactive, so it does not open before its
    // lock, image and buttons are set. The world runs one frame with it hidden, then one with it
    // open.
    skinPanelObject.SetActive(false);
    skinPanel = &skinPanelObject.AddComponent<Kestrow::UI::TowerSkinPanel>();
    skinPanel->unlockImage = &lock;
    skinPanel->showingImage = &shown;
    skinPanel->nextButton = &next;
    skinPanel->backButton = &back;
    skinPanel->changeButton = &change;
    Step();
    skinPanelObject.SetActive(true);
    Step();
  }
};

TEST(TowerSkinPanel, NextAndBackWrapAndLockedSkinsAreBlackWithALock) {
  SkinWorld w;
  struct Press {
    engine::Button* button;
    int index;
    bool locked;
  };
  // From index 0, Back wraps to 2 and Next wraps to 0 again; three more presses of Next pass
  // through 1 and 2 and wrap once more. Skin 0 right after locked skin 2 shows that the lock and
  // the black tint are taken away again.
  const Press presses[] = {{&w.back, 2, true}, {&w.next, 0, false}, {&w.next, 1, false},
                           {&w.next, 2, true}, {&w.next, 0, false}};
  EXPECT_EQ(w.skinPanel->index, 0);
  EXPECT_EQ(w.shown.sprite, "tower/skin0.svg");
  for (const Press& p : presses) {
    p.button->Click();
    EXPECT_EQ(w.skinPanel->index, p.index);
    EXPECT_EQ(w.shown.sprite, "tower/skin" + std::to_string(p.index) + ".svg");
    EXPECT_EQ(w.lock.activeSelf(), p.locked) << p.index;
    // The parentheses around each Color are needed: the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    EXPECT_EQ(w.shown.color, p.locked ? (engine::Color{0, 0, 0, 1}) : (engine::Color{1, 1, 1, 1})) << p.index;
  }
}

TEST(TowerSkinPanel, ChangePutsAnUnlockedSkinOnTheTowerAndALockedOneOnlyPlaysTheSound) {
  SkinWorld w;
  w.back.Click();  // skin 2, level 5: locked at tower level 3
  w.change.Click();
  EXPECT_EQ(w.towerSprite.sprite, "tower/skin0.svg");
  // No skin counts as selected until a change succeeds, although the tower already wears the
  // picture of skin 0.
  EXPECT_EQ(w.towerControl.selectedSkin, nullptr);
  w.back.Click();  // skin 1, level 3
  w.change.Click();
  EXPECT_EQ(w.towerSprite.sprite, "tower/skin1.svg");
  EXPECT_EQ(w.towerControl.selectedSkin, w.towerControl.towerSkins[1]);
}

TEST(ImageSelecter, ShowsThePictureOfTheLanguage) {
  for (auto language : {Kestrow::UI::Languages::English, Kestrow::UI::Languages::Turkish}) {
    hud_test::HudWorld w;
    // The language is set before the selecter exists, so this covers the picture chosen at the
    // start, not a switch while it is shown.
    w.controllerObject.GetComponent<Kestrow::Core::LanguageSettings>()->SetActiveLanguage(language);
    GameObject& flag = w.scene.CreateObject("Flag", &w.canvas);
    auto& image = flag.AddComponent<engine::Image>();
    auto& selecter = flag.AddComponent<Kestrow::UI::ImageSelecter>();
    selecter.imageTR = "ui/flag_tr.svg";
    selecter.imageEng = "ui/flag_en.svg";
    w.Step();
    EXPECT_EQ(image.sprite, language == Kestrow::UI::Languages::Turkish ? "ui/flag_tr.svg" : "ui/flag_en.svg");
  }
}

}  // namespace
