// The tower's growth: slots opened by level, the picture changed at a skin's level after the
// timed hammering, the save record and its restore, and a new game's reset.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Control/TowerControl.h"
#include "game/Item/ItemSO.h"
#include "game/Stats/BuildingConfigSO.h"
#include "game/Stats/CurrentLevelControl.h"
#include "game/UI/UpgradePanel.h"

namespace {

using engine::GameObject;
using engine::Json;
using Kestrow::Control::TowerControl;
// Drives one tower by level-ups, saved records and a reset, and checks the open slots, the sprite
// shown and the effect objects in the scene. TowerWorld gives each test the same start: three of
// six slots open and three pictures that unlock at levels 1, 3 and 5. Level-ups reach the tower
// through the panel's event, while saving, restoring and resetting are called on it directly. A
// picture changed by a level-up needs stepped time; slots and restored pictures are checked
// without a step in between.
constexpr float kFrame = 1.0f / 100.0f;

// Members are built in the order they are declared. The initializers of the skins, templates and
// scene objects use db and scene, so those two must stay first.
class TowerWorld {
 public:
  engine::AssetDatabase db;
  engine::Scene scene;
  Kestrow::LevelDataSO& level = db.CreateAsset<Kestrow::LevelDataSO>("levels/tower");
  Kestrow::Stats::BuildingConfigSO& config = db.CreateAsset<Kestrow::Stats::BuildingConfigSO>("tower/config");
  Kestrow::Item::ItemSO& skin1 = Skin("skins/1", 1, "tower/tower.svg");
  Kestrow::Item::ItemSO& skin3 = Skin("skins/3", 3, "tower/tower_2.svg");
  Kestrow::Item::ItemSO& skin5 = Skin("skins/5", 5, "tower/tower_3.svg");
  GameObject& hammer = db.CreateTemplate("effects/hammer");
  GameObject& vfx = db.CreateTemplate("effects/upgrade");
  GameObject& sound = db.CreateTemplate("sounds/upgrade");
  GameObject& panelObject = scene.CreateObject("Upgrade Panel");
  Kestrow::UI::UpgradePanel& panel = panelObject.AddComponent<Kestrow::UI::UpgradePanel>();
  GameObject& towerObject = scene.CreateObject("Tower");
  engine::SpriteRenderer& sprite = towerObject.AddComponent<engine::SpriteRenderer>();
  TowerControl* tower = nullptr;
  std::vector<GameObject*> slots;

  TowerWorld() {
    db.Attach(scene);
    hammer.SetName("hammer");
    vfx.SetName("upgrade vfx");
    sound.SetName("upgrade sound");
    sound.AddComponent<engine::AudioSource>().clip = "upgrade.wav";
    // The repeated 5 means two slots at one level, each opened by its own announcement. With three
    // slots open at the start, 3, 5 and 5 use up the rest, and 7 and 9 find nothing left to open.
    config.levelsForChanging = {3, 5, 5, 7, 9};
    config.imageData = {{&skin1}, {&skin3}, {&skin5}};
    sprite.sprite = "tower/tower.svg";
    // The tower stays inactive while its fields are filled in, so it wakes with the panel, config
    // and slots in place. The step after activation lets it start before a test raises an event.
    towerObject.SetActive(false);
    towerObject.AddComponent<Kestrow::Stats::CurrentLevelControl>().levelData = &level;
    tower = &towerObject.AddComponent<TowerControl>();
    tower->upgradePanel = &panel;
    tower->buildingConfig = &config;
    tower->hammerVFX = &hammer;
    tower->upgradeVFX = &vfx;
    tower->upgradeSound = &sound;
    tower->hammerTransforms = {{-1, 2}, {1, 2}, {-1, 4}, {1, 4}};
    tower->vfxTransform = {0, 3};
    for (int i = 0; i < 6; ++i) {
      GameObject& slot = scene.CreateObject("Slot " + std::to_string(i));
      slot.SetActive(i < 3);
      slots.push_back(&slot);
      tower->characterButtons.emplace_back(&slot);
    }
    towerObject.SetActive(true);
    scene.Step(kFrame);
  }

  Kestrow::Item::ItemSO& Skin(const std::string& id, int unlockLevel, const std::string& picture) {
    auto& skin = db.CreateAsset<Kestrow::Item::ItemSO>(id);
    skin.level = unlockLevel;
    skin.itemSprite = picture;
    skin.unlockType = Kestrow::Item::UnlockType::Tower;
    return skin;
  }

  // A bought tower level, as the upgrade panel announces it.
  void LevelUpTo(int newLevel) {
    // The event carries no level, so the asset must hold the new one before it is raised.
    level.SetLevel(newLevel);
    panel.towerUpgraded.Raise();
  }
  int OpenSlots() const {
    int n = 0;
    for (GameObject* s : slots) n += s->activeSelf();
    return n;
  }
  int Count(const std::string& name) const {
    int n = 0;
    // An object marked for destruction can still be in the scene's list; skipping it counts an
    // effect as gone at once.
    for (const auto& o : scene.objects()) n += o->name() == name && !o->destroyPending();
    return n;
  }
  void StepSeconds(double seconds) {
    for (int i = 0, n = int(seconds / kFrame + 0.5); i < n; ++i) scene.Step(kFrame);
  }
};

TEST(TowerControl, OneSlotOpensAtEachListedLevelUntilAllAreOpen) {
  TowerWorld w;
  struct Step {
    int level, open;
    const char* why;
  };
  const Step steps[] = {
      {2, 3, "not listed"},      {3, 4, "listed"},           {4, 4, "not listed"},
      {5, 5, "listed twice: one slot"}, {5, 6, "the same level again opens the next"},
      {7, 6, "all open: nothing"}, {9, 6, "all open: nothing"},
  };
  // The cases share one tower and each starts from the slots the previous one left open, so their
  // order matters.
  for (const Step& s : steps) {
    w.LevelUpTo(s.level);
    EXPECT_EQ(w.OpenSlots(), s.open) << "level " << s.level << ": " << s.why;
  }
  EXPECT_TRUE(w.slots[3]->activeSelf() && w.slots[4]->activeSelf()) << "in list order";
}

TEST(TowerControl, APictureLevelHammersFourTimesThenShowsTheNewPicture) {
  TowerWorld w;
  w.LevelUpTo(4);
  EXPECT_EQ(w.Count("hammer"), 0) << "between two picture levels";
  EXPECT_FALSE(w.tower->IsUpgradeEffectRunning());

  w.LevelUpTo(5);
  struct Check {
    double at;  // seconds since the level-up
    int hammers;
    const char* picture;
  };
  const Check checks[] = {{0.0, 1, "tower/tower.svg"},  {0.1, 2, "tower/tower.svg"}, {0.2, 3, "tower/tower.svg"},
                          {0.3, 4, "tower/tower.svg"},  {0.65, 4, "tower/tower.svg"}, {0.75, 4, "tower/tower_3.svg"}};
  double now = 0;
  for (const Check& c : checks) {
    // Each check falls one frame after its nominal time: the first call runs 1 step and the second
    // 10, so 0.1 s is read at 0.11 s, clear of the strike itself.
    w.StepSeconds(c.at - now + 0.005);
    now = c.at + 0.005;
    EXPECT_EQ(w.Count("hammer"), c.hammers) << c.at << " s";
    EXPECT_EQ(w.sprite.sprite, c.picture) << c.at << " s";
  }
  EXPECT_EQ(w.Count("upgrade vfx"), 1);
  EXPECT_EQ(w.Count("upgrade sound"), 1);
  // This reaches 3.36 s. The sound existed by 0.76 s, so its 2 s are over, and the last hammer,
  // struck near 0.3 s, went at about 3.3 s. The later 1.5 s lead to 4.86 s, past the effect's 4 s.
  w.StepSeconds(2.6);
  EXPECT_EQ(w.Count("upgrade sound"), 0) << "removed after 2 s";
  EXPECT_EQ(w.Count("hammer"), 0) << "each removed 3 s after its strike";
  EXPECT_EQ(w.Count("upgrade vfx"), 1);
  w.StepSeconds(1.5);
  EXPECT_EQ(w.Count("upgrade vfx"), 0) << "removed after 4 s";
}

TEST(TowerControl, TheSavedPictureIsTheChosenSkinsOrTheLatestReached) {
  TowerWorld w;
  // This skin is not added to imageData, so choosing it can match no entry.
  Kestrow::Item::ItemSO& themeSkin = w.Skin("skins/theme", 40, "tower/theme.svg");
  struct Case {
    int level;
    Kestrow::Item::ItemSO* selected;
    int index;
    const char* why;
  };
  const Case cases[] = {
      {4, nullptr, 1, "none chosen: the latest level reached"},
      {9, nullptr, 2, "past the last picture"},
      {9, &w.skin3, 1, "the chosen skin's entry"},
      {1, &themeSkin, 0, "a chosen skin outside the list: no match"},
  };
  for (const Case& c : cases) {
    // The level is set without raising the event, so no slot opens and buttonAmount stays 3 even
    // at level 9.
    w.level.SetLevel(c.level);
    w.tower->SetSelectedSkin(c.selected);
    EXPECT_EQ(w.tower->CaptureAsJToken(), Json({{"buttonAmount", 3}, {"currentImageIndex", c.index}})) << c.why;
  }
  w.config.imageData.front().towerSkin = &w.skin3;  // no entry at or below level 1
  w.level.SetLevel(1);
  w.tower->SetSelectedSkin(nullptr);
  EXPECT_EQ(w.tower->CaptureAsJToken()["currentImageIndex"], 0) << "nothing matches";
}

TEST(TowerControl, RestoreOpensSlotsAndShowsThePictureAtOnceAndIgnoresBadValues) {
  struct Case {
    const char* why;
    Json state;
    int open;
    const char* picture;
    bool logs;
  };
  const Case cases[] = {
      {"more slots and a picture", Json::parse(R"({"buttonAmount":5,"currentImageIndex":2})"), 5, "tower/tower_3.svg",
       false},
      {"a smaller count closes nothing", Json::parse(R"({"buttonAmount":1})"), 3, "tower/tower.svg", false},
      {"a count past the list opens them all", Json::parse(R"({"buttonAmount":40})"), 6, "tower/tower.svg", true},
      {"a fraction", Json::parse(R"({"buttonAmount":4.5})"), 3, "tower/tower.svg", true},
      {"a negative count", Json::parse(R"({"buttonAmount":-4})"), 3, "tower/tower.svg", true},
      {"a text count", Json::parse(R"({"buttonAmount":"6"})"), 3, "tower/tower.svg", true},
      {"an index past the pictures", Json::parse(R"({"currentImageIndex":3})"), 3, "tower/tower.svg", true},
      {"a negative index", Json::parse(R"({"currentImageIndex":-1})"), 3, "tower/tower.svg", true},
      {"a text index", Json::parse(R"({"currentImageIndex":"1"})"), 3, "tower/tower.svg", true},
      {"not an object", Json::parse(R"([5, 2])"), 3, "tower/tower.svg", true},
  };
  for (const Case& c : cases) {
    // A fresh tower for each case keeps slots opened by one record out of the next. The log
    // capture starts after construction, so it holds only what the restore and the checks bring.
    TowerWorld w;
    engine::LogCapture log;
    w.tower->RestoreFromJToken(c.state);
    EXPECT_EQ(w.OpenSlots(), c.open) << c.why;
    EXPECT_EQ(w.sprite.sprite, c.picture) << c.why;
    EXPECT_EQ(w.Count("hammer"), 0) << c.why << ": a restore never hammers";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) > 0, c.logs) << c.why;
  }
}

TEST(TowerControl, ANewGameClosesSlotsThreeAndUpAndShowsTheFirstPicture) {
  TowerWorld w;
  // Opens all six slots and shows the third picture, so the reset has both to undo.
  w.tower->RestoreFromJToken(Json::parse(R"({"buttonAmount":6,"currentImageIndex":2})"));
  w.level.SetLevel(1);
  w.tower->ResetTower();
  EXPECT_EQ(w.OpenSlots(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(w.slots[size_t(i)]->activeSelf()) << i;
  // One second outlasts the timed picture change, which is done by 0.76 s after a level-up, so the
  // check holds for an immediate or a delayed change.
  w.StepSeconds(1);
  EXPECT_EQ(w.sprite.sprite, "tower/tower.svg");
}

}  // namespace
