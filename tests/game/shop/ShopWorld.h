/*
 * Builds its world through default member initialisers, so declaration order is build order: the
 * mixer is attached before a sound source exists, the cost table comes before the scaling assets
 * that point at it, and the list object before its content and rows. The constructor then only
 * wires the slots and the list to objects that already exist. The helpers create an object, fill
 * in its fields and hand it back, and the name maps record the panel and row parts for later
 * lookup by tests.
 */
#pragma once
// The slot world with a shop on top: the player's purse, the shared sounds, an ent shop list
// with one row per ent template, and a buying panel with the texts and buttons the tests read.
// Each ent has damage, an upgrade cost growing 10 % a level and a stored level.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/ui/Text.h"
#include "game/Core/LanguageSettings.h"
#include "game/Shop/Purse.h"
#include "game/Shop/ShopObject.h"
#include "game/Sound/AudioManager.h"
#include "game/Stats/CurrentLevelControl.h"
#include "game/Stats/InfinitiveStats.h"
#include "game/Stats/LevelDataSO.h"
#include "game/Stats/UpgradeSystemSO.h"
#include "game/UI/BuyingInfoPanel.h"
#include "game/UI/ShopPanel.h"
#include "game/core/SlotWorld.h"

namespace shop_test {

using Kestrow::Core::CharacterButtonControl;

class ShopWorld : public slot_test::SlotWorld {
 private:
  // The panel's parts by name; filled while the members below are built.
  std::map<std::string, engine::Text*> texts_;
  // Both maps stand above the public members because MakePanel and MakeRow write into them from
  // initialisers; placed lower, they would be used before being constructed.
  std::map<std::string, engine::GameObject*> objects_;

 public:
  engine::RecordingMixer mixer;
  // The comma expression runs SetMixer for its effect and yields true; the bool exists to give the
  // call a fixed place in the member order, after the mixer and before MakeAudio.
  bool audioReady = (scene.System<engine::AudioSystem>().SetMixer(&mixer), true);
  Kestrow::Stats::UpgradeSystemSO& costTable = MakeCostTable();
  // Flame has plain damage and no ability damage, wind the reverse, so the two rows exercise
  // different panel contents.
  Kestrow::Stats::InfinitiveStats& flameScaling = Scale(flame, "flame", 12.5, 0);
  Kestrow::Stats::InfinitiveStats& windScaling = Scale(wind, "wind", 0, 4);

  engine::GameObject& controllerObject = Tagged("GameController", "GameController");
  Kestrow::Core::LanguageSettings& language = controllerObject.AddComponent<Kestrow::Core::LanguageSettings>();
  engine::GameObject& playerObject = Tagged("Player", "Player");
  Kestrow::Shop::Purse& purse = playerObject.AddComponent<Kestrow::Shop::Purse>();
  Kestrow::Sound::AudioManager& audio = MakeAudio();

  engine::GameObject& panelObject = Tagged("BuyingInfoPanel", "BuyingInfoPanel");
  Kestrow::UI::BuyingInfoPanel& panel = MakePanel();
  // Closed until a slot opens it, as in the game: the rows configure when they are shown.
  engine::GameObject& listObject = Closed(Tagged("EntShop Panel", "EntShop Panel"));
  // The object is already inactive when the component goes on, and content and rows are created
  // beneath it afterwards.
  Kestrow::UI::ShopPanel& list = listObject.AddComponent<Kestrow::UI::ShopPanel>();
  engine::GameObject& content = scene.CreateObject("Content", &listObject);
  Kestrow::Shop::ShopObject& flameRow = MakeRow(flame, "FlameRow");
  Kestrow::Shop::ShopObject& windRow = MakeRow(wind, "WindRow");

  ShopWorld() {
    // Both slots share one list, one content object and one buying panel, so either of them opens
    // the same two rows.
    for (CharacterButtonControl* slot : {&ent0, &ent1}) {
      slot->shopPanel = &listObject;
      slot->shopPanelContent = &content;
      slot->buyingInfoPanel = &panelObject;
    }
    list.content = &content;
  }
  // The scene (in the base) goes after the mixer its sounds stop on: clear it first.
  ~ShopWorld() { scene.Clear(); }

  // The panel's texts and objects by name.
  engine::Text& TextOf(const std::string& name) { return *texts_.at(name); }
  // at() throws std::out_of_range for a name no helper recorded, so a misspelt name fails the test
  // instead of adding a null entry as operator[] would.
  engine::GameObject& Object(const std::string& name) { return *objects_.at(name); }
  bool Shown(const std::string& name) { return Object(name).activeSelf(); }
  int Plays(const std::string& clip) const { return mixer.PlayCount(clip); }
  // Opens the list from a slot and touches a row, as a player does.
  void OpenRowFrom(CharacterButtonControl& slot, Kestrow::Shop::ShopObject& row) {
    slot.UseButton();
    // The frame between opening the list and touching the row lets the newly shown rows configure
    // first.
    Step();
    row.OpenInfoPanel();
  }
  // Calculated anew on each call, so it can be compared before and after a purchase. The character
  // must carry BaseStats.
  int LevelOf(engine::GameObject& character) {
    return character.GetComponent<Kestrow::Stats::BaseStats>()->CalculateLevel();
  }

 private:

  // Returns its argument so that it can wrap Tagged inside a member initialiser.
  static engine::GameObject& Closed(engine::GameObject& o) {
    o.SetActive(false);
    return o;
  }
  // The tag is set before the caller adds components, so it is in place when they are created.
  engine::GameObject& Tagged(const char* name, const char* tag) {
    engine::GameObject& o = scene.CreateObject(name);
    o.SetTag(tag);
    return o;
  }

  // One table serves both characters: Scale stores its address in each scaling asset, so costTable
  // must be initialised before flameScaling and windScaling.
  Kestrow::Stats::UpgradeSystemSO& MakeCostTable() {
    auto& t = db.CreateAsset<Kestrow::Stats::UpgradeSystemSO>("upgrade/cost");
    t.upgradeData = {{100, 10, 0}};
    return t;
  }

  // Links a character that already has BaseStats to its own scaling asset and its own level asset,
  // so levels stored for one character stay apart from the other's. The asset ids come from the
  // name, as in "scaling/flame" and "levels/flame", so names must differ between characters.
  Kestrow::Stats::InfinitiveStats& Scale(engine::GameObject& character, const std::string& name, double damage,
                                         double abilityDamage) {
    auto& s = db.CreateAsset<Kestrow::Stats::InfinitiveStats>("scaling/" + name);
    s.baseValues = {damage, abilityDamage, 10, 100};
    s.data = {1, 1, 1, 1};
    s.upgradeCost_U_S = &costTable;
    character.GetComponent<Kestrow::Stats::BaseStats>()->infinitiveData = &s;
    auto& levels = db.CreateAsset<Kestrow::LevelDataSO>("levels/" + name);
    character.AddComponent<Kestrow::Stats::CurrentLevelControl>().levelData = &levels;
    return s;
  }

  engine::AudioSource& Sound(const char* clip) {
    auto& source = scene.CreateObject(clip).AddComponent<engine::AudioSource>();
    // With this left on, a source could play by itself and spoil the counts that Plays returns.
    source.playOnAwake = false;
    source.clip = clip;
    return source;
  }

  Kestrow::Sound::AudioManager& MakeAudio() {
    auto& a = scene.CreateObject("Audio").AddComponent<Kestrow::Sound::AudioManager>();
    a.positiveSound = &Sound("confirm.wav");
    a.negativeSound = &Sound("close.wav");
    a.strongPopupSound = &Sound("popup.wav");
    // Strong and weak popups are separate sources with the same clip, so Plays("popup.wav") counts
    // both together.
    a.weakPopupSound = &Sound("popup.wav");
    a.errorSound = &Sound("error.wav");
    a.buySound = &Sound("buy.wav");
    return a;
  }

  // A repeated name would replace the earlier map entry, which is why row parts carry a prefix:
  // "FlameRow/Price" next to the panel's "Price".
  engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    objects_[name] = &o;
    return o;
  }
  // Going through Child puts the part in both maps: TextOf finds the component, Shown the object
  // it sits on.
  engine::Text* TextChild(engine::GameObject& parent, const std::string& name) {
    engine::Text& t = Child(parent, name).AddComponent<engine::Text>();
    texts_[name] = &t;
    return &t;
  }
  engine::Button* ButtonChild(engine::GameObject& parent, const std::string& name) {
    return &Child(parent, name).AddComponent<engine::Button>();
  }

  Kestrow::UI::BuyingInfoPanel& MakePanel() {
    auto& p = panelObject.AddComponent<Kestrow::UI::BuyingInfoPanel>();
    engine::GameObject& frame = Child(panelObject, "Frame");
    p.infoPanel = &frame;
    p.focusPanel = &Child(panelObject, "Focus");
    p.nameText = TextChild(frame, "Name");
    p.priceText = TextChild(frame, "Price");
    p.informText = TextChild(frame, "Inform");
    p.levelText = TextChild(frame, "Level");
    p.damageText = TextChild(frame, "Damage");
    p.cooldownText = TextChild(frame, "Cooldown");
    p.manaText = TextChild(frame, "Mana");
    p.maximizedText = &Child(frame, "Maximized");
    p.upgradeText = &Child(frame, "UpgradeText");
    p.swordIcon = &Child(frame, "Sword").AddComponent<engine::Image>();
    p.abilityDamage_Exp_Panel = &Child(frame, "AbilityDamagePanel");
    p.abilityDamageText = TextChild(frame, "AbilityDamage");
    p.effectPer1_Exp_Panel = &Child(frame, "Effect1Panel");
    p.effectPer2_Exp_Panel = &Child(frame, "Effect2Panel");
    p.effectType = TextChild(frame, "Effect1Type");
    p.effectType2 = TextChild(frame, "Effect2Type");
    p.effectPercen1Text = TextChild(frame, "Effect1");
    p.effectPercen2Text = TextChild(frame, "Effect2");
    p.buyButton = ButtonChild(frame, "Buy");
    p.upgradeButton = ButtonChild(frame, "Upgrade");
    p.takeOffButton = ButtonChild(frame, "TakeOff");
    p.equipButton = ButtonChild(frame, "Equip");
    p.specialStatsButton = ButtonChild(frame, "Special");
    // Frame and Focus are siblings and the remaining parts hang under Frame, so this hides the
    // details in one go while panelObject, which carries the component, stays active.
    frame.SetActive(false);
    p.focusPanel->SetActive(false);
    return p;
  }

  Kestrow::Shop::ShopObject& MakeRow(engine::GameObject& character, const std::string& name) {
    // Created directly rather than through Child, so the row itself is not in the name map; only
    // its two texts are.
    engine::GameObject& row = scene.CreateObject(name, &content);
    auto& r = row.AddComponent<Kestrow::Shop::ShopObject>();
    r.shopStat = character.GetComponent<Kestrow::Stats::BaseStats>()->GetShopStats();
    r.buyButton = &row.AddComponent<engine::Button>();
    r.priceText = TextChild(row, name + "/Price");
    r.objectName = TextChild(row, name + "/Name");
    return r;
  }
};

}  // namespace shop_test
