/*
 * Builds a whole battle scene through the member initialisers of one class, so the order of
 * declaration is the order of construction: storage, mixer and assets, then the scene objects,
 * then the controller that points at them. The constructor body finishes the wiring that needs
 * several members at once. Nothing advances until Begin(); from then on Step, StepSeconds and
 * StepUntil move the scene in frames of fixed length. Destruction runs the other way round, so the
 * scene goes before the assets and the mixer it uses.
 */
#pragma once
// A small battlefield built in code: the controller with its scene references, a tower, the
// player, the canvas, slot buttons, an enemy kind and a spawner template with a short plan.
// Tests change what they need before calling Begin(), which lets the scene start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Combat/CombatTarget.h"
#include "game/Control/EnemyController.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Core/LanguageSettings.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/GameTypes.h"
#include "game/Mana.h"
#include "game/Saving/SavingWrapper.h"
#include "game/Shop/Purse.h"
#include "game/Sound/AudioManager.h"
#include "game/Spawner/EnemySpawner.h"
#include "game/Spawner/SpawnerData.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/Health.h"
#include "game/Stats/InfinitiveStats.h"
#include "game/Theme/ThemeSettings.h"
#include "game/UI/UIControl.h"
#include "game/UI/WawePassPanel.h"

namespace spine_test {

// A binary fraction, so waits of 0.25 s, 0.5 s, 1 s ... end on exact frames.
constexpr float kFrame = 1.0f / 64.0f;

// Points the game's key-value store at a fresh folder for the test's lifetime.
class TempKeyValueStore {
 public:
  // Needs a running test, because current_test_info() is null outside one. Suite, test name and
  // process id make up the folder name, so test processes running side by side do not share a
  // folder. Worlds built one after another in the same test do get the same path, and each one
  // starts by emptying it.
  TempKeyValueStore() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("kestrow-spine-") + info->test_suite_name() + "-" + info->name() + "-" +
                       std::to_string(::getpid());
    // Parameterised tests have slashes in their names, which would turn the name into nested
    // folders.
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / name;
    // Process ids are reused, so a folder left by a run that crashed could otherwise hand its old
    // values to this test. This overload throws on failure, which fails the test instead of
    // letting it run on stale data.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    engine::BindDefaultKeyValueStore(path_);
  }
  ~TempKeyValueStore() {
    // The overload with an error code does not report a failed delete by throwing; an exception
    // leaving a destructor would end the whole test run.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

 private:
  std::filesystem::path path_;
};

// Health is the one value the callers choose, 10 for the goblin and 500 for the tower. The result
// is a reference to the asset itself, so a test can change it before Begin().
inline Kestrow::Stats::InfinitiveStats& MakeScaling(engine::AssetDatabase& db, const std::string& id, double health) {
  auto& stats = db.CreateAsset<Kestrow::Stats::InfinitiveStats>(id);
  stats.baseValues.health = health;
  stats.baseValues.damage = 1;
  stats.data = {1, 1, 1, 1};
  return stats;
}

class BattleWorld {
 public:
  // First member, so the key-value store is bound to its fresh folder before anything else is
  // built, and the folder is removed after everything else is gone.
  TempKeyValueStore store;
  engine::RecordingMixer mixer;
  engine::AssetDatabase db;
  engine::Scene scene;
  // The bool itself carries nothing. The comma expression is there to run SetMixer at this point
  // of the construction, after the mixer and the scene exist and before the sound members below
  // are made. Moving it above either of them would use an object that is not built yet.
  bool audioReady = (scene.System<engine::AudioSystem>().SetMixer(&mixer), true);

  Kestrow::Stats::InfinitiveStats& goblinScaling = MakeScaling(db, "stats/goblin", 10);
  Kestrow::Stats::InfinitiveStats& towerScaling = MakeScaling(db, "stats/tower", 500);
  Kestrow::Spawner::SpawnerData& spawnerData = db.CreateAsset<Kestrow::Spawner::SpawnerData>("spawner/table");
  // Calls a member function while the object is still half built. That works because
  // MakeEnemyTemplate uses only db and the scaling passed in, and both are declared above.
  engine::GameObject& goblin = MakeEnemyTemplate("enemies/goblin", Kestrow::Stats::CharacterClass::Goblin, goblinScaling);
  engine::GameObject& spawnerTemplate = db.CreateTemplate("spawner/plan");
  Kestrow::Spawner::EnemySpawner& plan = spawnerTemplate.AddComponent<Kestrow::Spawner::EnemySpawner>();

  engine::GameObject& tower = Tagged("Tower", "Tower");
  Kestrow::Stats::Health& towerHealth = tower.AddComponent<Kestrow::Stats::Health>();
  engine::GameObject& player = Tagged("Player", "Player");
  Kestrow::Shop::Purse& purse = player.AddComponent<Kestrow::Shop::Purse>();
  Kestrow::Mana& mana = player.AddComponent<Kestrow::Mana>();
  engine::GameObject& canvas = Tagged("Canvas", "GameCanvas");
  Kestrow::UI::UIControl& ui = canvas.AddComponent<Kestrow::UI::UIControl>();
  engine::GameObject& upgradePanel = scene.CreateObject("UpgradePanel", &canvas);
  engine::GameObject& shopPanel = Tagged("ShopPanel", "Shop Panel");
  engine::GameObject& shopEntry = scene.CreateObject("Entry", &shopPanel);
  engine::GameObject& battleOnly = scene.CreateObject("BattleOnly");
  engine::GameObject& menuOnly = scene.CreateObject("MenuOnly");
  engine::GameObject& slot = Tagged("Slot", "EntButton");
  Kestrow::Core::CharacterButtonControl& slotButton = slot.AddComponent<Kestrow::Core::CharacterButtonControl>();
  engine::GameObject& passPanelObject = scene.CreateObject("PassPanel");
  Kestrow::UI::WawePassPanel& passPanel = passPanelObject.AddComponent<Kestrow::UI::WawePassPanel>();
  engine::GameObject& waveBarObject = scene.CreateObject("WaveBar");
  engine::Slider& waveBar = waveBarObject.AddComponent<engine::Slider>();
  engine::GameObject& bossBarObject = scene.CreateObject("BossBar");
  engine::Slider& bossBar = bossBarObject.AddComponent<engine::Slider>();
  engine::Text& bossBarText = scene.CreateObject("BossBarText").AddComponent<engine::Text>();
  engine::GameObject& savingObject = scene.CreateObject("Saving");
  Kestrow::Saving::SavingWrapper& saving = savingObject.AddComponent<Kestrow::Saving::SavingWrapper>();
  engine::AudioSource& menuMusic = MakeSound("music_menu.ogg", true);
  engine::AudioSource& warMusic = MakeSound("music_battle.ogg", true);
  engine::AudioSource& bossMusic = MakeSound("music_boss.ogg", true);
  engine::AudioSource& winJingle = MakeSound("victory.ogg", false);
  engine::AudioSource& lostJingle = MakeSound("defeat.ogg", false);
  engine::AudioSource& flame = MakeSound("reward.ogg", false);
  engine::GameObject& victoryPanel = db.CreateTemplate("ui/victory");
  engine::GameObject& defeatPanel = db.CreateTemplate("ui/defeat");

  engine::GameObject& controllerObject = Tagged("GameController", "GameController");
  // MakeController() uses the bars, panels, sounds and spawner data through their reference
  // members, so this line has to stay below all of them. Reading a reference member before its
  // initialiser has run is undefined behaviour.
  Kestrow::Core::ShowHideGameobjects& controller = MakeController();
  // Dereferenced without a null check: MakeController() has just added this component to the same
  // object.
  Kestrow::Theme::ThemeSettings& theme = *controllerObject.GetComponent<Kestrow::Theme::ThemeSettings>();
  // Four themes with nothing in them; tests fill the lists they need (Forest is the active one).
  Kestrow::BackgroundData& backgrounds = EmptyThemes(db);
  // Refers to an element inside the list, which EmptyThemes() has already sized to four. Resizing
  // the list later can move the elements and leave this reference dangling.
  Kestrow::BackgroundData::BackgroundTypes& forest = backgrounds.backgroundTypes[0];

  BattleWorld() {
    Kestrow::RegisterGameTypes();
    // A fixed seed makes the random draws repeat from run to run, as long as they are made in the
    // same order.
    engine::Random().Seed(7);
    db.Attach(scene);
    theme.backgroundData = &backgrounds;
    tower.AddComponent<Kestrow::Stats::BaseStats>().infinitiveData = &towerScaling;
    towerHealth.characterType = Kestrow::Stats::Health::CharacterType::TOWER;
    ui.upgradePanel = &upgradePanel;
    passPanelObject.SetActive(false);
    spawnerTemplate.SetActive(false);
    plan.xPointEnt = 8;
    plan.xPointBoss = 9;
    plan.minY = -1;
    plan.maxY = 1;
    // One sub-wave: a team of two goblins.
    plan.wawes = {MakeWawe(0.25f, 0.5f, {MakeGroup(goblin, 1, 2, 0.5f)})};
    spawnerData.spawnerData = {{&plan, &plan, 1}};
    spawnerData.infinitiveLevel = 1000;
  }

  static Kestrow::Spawner::Enemies MakeGroup(engine::GameObject& enemy, int teams, int perTeam, float teamCountdown) {
    Kestrow::Spawner::Enemies group;
    // The group stores the enemy's CombatTarget, not the object, so the enemy needs that
    // component; MakeEnemyTemplate adds it.
    group.enemyType = enemy.GetComponent<Kestrow::Combat::CombatTarget>();
    group.waweAmount = teams;
    group.baseEnemyAmount = perTeam;
    group.teamCountdown = teamCountdown;
    return group;
  }
  static Kestrow::Spawner::Wawe MakeWawe(float spawnRate, float countdown, std::vector<Kestrow::Spawner::Enemies> groups) {
    Kestrow::Spawner::Wawe wawe;
    wawe.enemies = std::move(groups);
    wawe.spawnRate = spawnRate;
    wawe.waweCountdown = countdown;
    return wawe;
  }

  engine::GameObject& MakeEnemyTemplate(const std::string& id, Kestrow::Stats::CharacterClass characterClass,
                                        Kestrow::Stats::InfinitiveStats& scaling) {
    engine::GameObject& t = db.CreateTemplate(id);
    // Enemies() finds its objects by this tag, and KillEnemies() goes through Enemies(), so a
    // template without it would be missed by both.
    t.SetTag("Enemy");
    t.AddComponent<Kestrow::Combat::CombatTarget>();
    t.AddComponent<Kestrow::Control::EnemyController>();
    auto& stats = t.AddComponent<Kestrow::Stats::BaseStats>();
    stats.characterClass = characterClass;
    // Kept as a pointer, so enemies that share a scaling asset also share later changes to it.
    stats.infinitiveData = &scaling;
    t.AddComponent<Kestrow::Stats::Health>();
    return t;
  }

  // Lets the scene start: every object's first frame.
  void Begin() { Step(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(kFrame);
  }
  // Adding 0.5 before the cut rounds to the nearest frame: 0.25 s is exactly 16 frames, while 0.1
  // s is 6.4 and steps 6. Less than half a frame steps nothing.
  void StepSeconds(double seconds) { Step(int(seconds / double(kFrame) + 0.5)); }

  std::vector<engine::GameObject*> Enemies() const { return scene.FindGameObjectsWithTag("Enemy"); }
  Kestrow::Spawner::EnemySpawner* RunningSpawner() const {
    return scene.FindObjectOfType<Kestrow::Spawner::EnemySpawner>();
  }
  void KillEnemies() {
    // Enemies() returns a list of its own, so the loop does not walk a container of the scene
    // while enemies die. The damage of 1e9 is far above the goblin's base health of 10, and an
    // enemy without Health is skipped.
    for (engine::GameObject* e : Enemies())
      if (auto* h = e->GetComponent<Kestrow::Stats::Health>()) h->TakeDamage(nullptr, 1e9);
  }
  // Steps until `done` holds, at most `seconds` of game time; false when it never did.
  template <typename F>
  bool StepUntil(F done, double seconds = 60) {
    // The limit is cut, not rounded; the default 60 s is 3840 frames. The condition is tested
    // before each step, so one that already holds costs no frame, and once more after the last
    // step, so a change in the final frame still counts.
    for (int i = 0; i < int(seconds / double(kFrame)); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

 private:
  engine::AudioSource& MakeSound(const char* clip, bool loop) {
    auto& source = scene.CreateObject(clip).AddComponent<engine::AudioSource>();
    // Keeps the source from starting by itself, so a sound heard in a test was started by the game
    // code.
    source.playOnAwake = false;
    source.clip = clip;
    source.loop = loop;
    return source;
  }

  static Kestrow::BackgroundData& EmptyThemes(engine::AssetDatabase& db) {
    auto& themes = db.CreateAsset<Kestrow::BackgroundData>("data/themes");
    themes.backgroundTypes.resize(4);
    return themes;
  }

  engine::GameObject& Tagged(const char* name, const char* tag) {
    engine::GameObject& o = scene.CreateObject(name);
    o.SetTag(tag);
    return o;
  }

  Kestrow::Core::ShowHideGameobjects& MakeController() {
    // Has to be added here, because the theme member is fetched from this object right after this
    // function returns.
    controllerObject.AddComponent<Kestrow::Theme::ThemeSettings>();
    controllerObject.AddComponent<Kestrow::Core::LanguageSettings>();
    auto& c = controllerObject.AddComponent<Kestrow::Core::ShowHideGameobjects>();
    c.firstClosed = {&battleOnly};
    c.firstOpened = {&menuOnly};
    c.spawnerData = &spawnerData;
    c.waweSlider = &waveBar;
    c.bossSlider = &bossBar;
    c.bossSliderText = &bossBarText;
    c.victoryPanel = &victoryPanel;
    c.defeatedPanel = &defeatPanel;
    c.wawePassPanel = &passPanel;
    // The same asset the goblin template uses, so a test that changes goblinScaling changes both
    // the controller's base and the goblins.
    c.baseEnemyStats = &goblinScaling;
    c.menuSound = &menuMusic;
    c.warSound = &warMusic;
    c.bossWaveSound = &bossMusic;
    c.winSound = &winJingle;
    c.lostSound = &lostJingle;
    c.warSoundVolume = 0.6f;
    c.bossSoundVolume = 0.8f;
    scene.CreateObject("Audio").AddComponent<Kestrow::Sound::AudioManager>().flameSound = &flame;
    return c;
  }
};

}  // namespace spine_test
