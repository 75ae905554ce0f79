/*
 * Extends the HUD world with what drops and boxes need, and links it up so that a test only
 * adjusts values. Member initialisers create the assets, templates and panel objects on the base's
 * database and scene; the constructor then sets the pointers between them. GiveGoblinsDrops adds
 * the dropper to the goblin template, so it has to run before SpawnGoblin, which instantiates that
 * template. ThrowBox skips the boss and puts a box straight into the scene, while Popups and
 * PopupText read what the drops left behind.
 */
#pragma once
// The battle world with the economy in: drop configs, a popup and a box template, the reward
// control on the controller's object and its panel with a collect button.
#include "engine/physics/Rigidbody2D.h"
#include "game/Reward/BoxDropper.h"
#include "game/Reward/CoinCanvas.h"
#include "game/Reward/RandomDropper.h"
#include "game/Reward/RewardBoxSO.h"
#include "game/Reward/RewardControl.h"
#include "game/Stats/RandomDropConfig.h"
#include "game/UI/RewardPanel.h"
#include "game/Utils/BoxPosition.h"
#include "game/ui/HudWorld.h"

namespace reward_test {

class RewardWorld : public hud_test::HudWorld {
 public:
  Kestrow::Stats::RandomDropConfig& dropConfig = db.CreateAsset<Kestrow::Stats::RandomDropConfig>("rewards/drops/test");
  Kestrow::Reward::RewardBoxSO& rewardBox = db.CreateAsset<Kestrow::Reward::RewardBoxSO>("rewards/boxes/test");

  engine::GameObject& popupTemplate = db.CreateTemplate("ui/popup");
  Kestrow::Reward::CoinCanvas& popupCanvas = popupTemplate.AddComponent<Kestrow::Reward::CoinCanvas>();
  engine::GameObject& boxTemplate = db.CreateTemplate("ui/box");
  Kestrow::Reward::BoxDropper& boxDropper = boxTemplate.AddComponent<Kestrow::Reward::BoxDropper>();

  engine::GameObject& panelObject = Inactive("Reward Panel");  // wakes when first shown
  // Added while the object is already inactive, which is what holds back its waking. The button
  // and the two sub-panels below are its children and stay hidden with it.
  Kestrow::UI::RewardPanel& panel = panelObject.AddComponent<Kestrow::UI::RewardPanel>();
  engine::Button& collectButton = scene.CreateObject("Collect", &panelObject).AddComponent<engine::Button>();
  engine::GameObject& coinPanel = scene.CreateObject("Coin Panel", &panelObject);
  engine::Text& coinPanelText = scene.CreateObject("Coin Text", &coinPanel).AddComponent<engine::Text>();
  engine::GameObject& diamondPanel = scene.CreateObject("Diamond Panel", &panelObject);
  engine::Text& diamondPanelText = scene.CreateObject("Diamond Text", &diamondPanel).AddComponent<engine::Text>();
  // Sits on the controller's object from the base world. Its pointers are still to be set at this
  // point; the constructor body does that.
  Kestrow::Reward::RewardControl& rewardControl = controllerObject.AddComponent<Kestrow::Reward::RewardControl>();

  RewardWorld() {
    // With ratio 1 the nominal drop equals the goblin's health, so health 100 means 100 coins.
    dropConfig.coinData.ratio = 1;
    popupTemplate.SetName("popup");
    BuildPopup();
    boxTemplate.SetName("box");
    boxTemplate.AddComponent<engine::Button>();
    boxDropper.rewardButton = boxTemplate.GetComponent<engine::Button>();
    // An upward throw, so a box first rises and then has to fall back before it can be opened.
    boxDropper.forceAmount = {0, 5};
    boxTemplate.AddComponent<engine::Rigidbody2D>();
    // Only the first slot can win, so a draw from this box needs no seed. The other three are
    // there because a valid box has four slots.
    rewardBox.slots = {Slot("coins", 2, 0, 100), Slot("b", 0, 0, 0), Slot("c", 0, 0, 0), Slot("d", 0, 0, 0)};

    panel.getRewardButton = &collectButton;
    rewardControl.rewardPanel = &panel;
    rewardControl.coinPanel = &coinPanel;
    rewardControl.diamondPanel = &diamondPanel;
    rewardControl.coinText = &coinPanelText;
    rewardControl.diamondText = &diamondPanelText;
    // The audio manager comes from the base world and is used without a check, so that world has
    // to contain one.
    auto* audio = scene.FindObjectOfType<Kestrow::Sound::AudioManager>(true);
    audio->rewardSound = &Sound("reward_panel.wav");
    audio->buySound = &Sound("buy.ogg");
  }

  // The order is coins, diamonds, chance: Slot("a", 0, 4, 100) pays 4 diamonds and no coins.
  static Kestrow::Reward::Slots Slot(const char* name, float coinRate, int diamond, float chance) {
    Kestrow::Reward::Slots slot;
    slot.slotName = name;
    slot.reward.coinRate = coinRate;
    slot.reward.diamond = diamond;
    slot.droppingChance = chance;
    return slot;
  }

  // Gives the goblin template its dropper.
  Kestrow::Reward::RandomDropper& GiveGoblinsDrops() {
    // Call it once per world, as each call adds another dropper to the template. The returned
    // reference is the template's component, not that of a spawned goblin.
    auto& dropper = goblin.AddComponent<Kestrow::Reward::RandomDropper>();
    dropper.dropConfig = &dropConfig;
    dropper.gainedCoinAnim = &popupTemplate;
    dropper.box = &boxTemplate;
    dropper.rewardBox = &rewardBox;
    return dropper;
  }

  // A goblin on the field, started.
  engine::GameObject& SpawnGoblin(engine::Vec2 at = {3, -2}) {
    engine::GameObject& enemy = scene.Instantiate(goblin, at);
    Step();
    return enemy;
  }

  // A box thrown as a boss leaves it.
  Kestrow::Reward::BoxDropper& ThrowBox() {
    engine::GameObject& box = scene.Instantiate(boxTemplate, Kestrow::Utils::GetBoxPosition());
    auto* dropper = box.GetComponent<Kestrow::Reward::BoxDropper>();
    // No step follows, so the caller gets the box before its first frame, still in the air.
    dropper->SetRewardBox(&rewardBox);
    return *dropper;
  }

  std::vector<engine::GameObject*> Popups() const {
    std::vector<engine::GameObject*> out;
    for (auto* c : scene.FindObjectsOfType<Kestrow::Reward::CoinCanvas>()) out.push_back(&c->gameObject());
    return out;
  }
  std::string PopupText(size_t i = 0) const {
    auto popups = scene.FindObjectsOfType<Kestrow::Reward::CoinCanvas>();
    return i < popups.size() && popups[i]->rewardText ? popups[i]->rewardText->text : std::string("<none>");
  }

 private:
  engine::GameObject& Inactive(const char* name) {
    engine::GameObject& o = scene.CreateObject(name);
    o.SetActive(false);
    return o;
  }
  void BuildPopup() {
    // Created in the template's own scene rather than the test's, so that the text belongs to the
    // template and is copied with it.
    engine::Text& text = popupTemplate.scene().CreateObject("Text", &popupTemplate).AddComponent<engine::Text>();
    popupCanvas.rewardText = &text;
  }
  engine::AudioSource& Sound(const char* clip) {
    auto& source = scene.CreateObject(clip).AddComponent<engine::AudioSource>();
    source.clip = clip;
    // Kept silent at the start, so that play counts in tests include only sounds the game asked
    // for.
    source.playOnAwake = false;
    return source;
  }
};

}  // namespace reward_test
