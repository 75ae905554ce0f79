#pragma once
// A small game to save and load: the controller, the player's purse, the tower's stats and an
// enemy template, each marked saveable, and the save front end. A SaveFolder stands for the
// device's data folder and outlives worlds, so a second SaveWorld on the same folder is the game
// started again: new data assets, new scene, the files of the first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Control/EnemyController.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/GameTypes.h"
#include "game/Saving/JsonSaveableEntity.h"
#include "game/Saving/JsonSavingSystem.h"
#include "game/Saving/SavingWrapper.h"
#include "game/Shop/Purse.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/Health.h"
#include "game/Stats/InfinitiveStats.h"

namespace saving_test {

using engine::Json;

// A fresh folder per test that the game's key-value store (and so the saves) is bound to.
class SaveFolder {
 public:
  SaveFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("kestrow-save-") + info->test_suite_name() + "-" + info->name() + "-" +
                       std::to_string(::getpid());
    for (char& c : name)
      if (c == '/') c = '_';
    base_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(base_);
    path_ = base_ / "data";
    std::filesystem::create_directories(path_);
    engine::BindDefaultKeyValueStore(path_);
  }
  ~SaveFolder() {
    engine::ClearWriteFaultForTests();
    std::error_code ec;
    std::filesystem::remove_all(base_, ec);
  }
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder the data folder sits in: outside of what the game may touch.
  const std::filesystem::path& outside() const { return base_; }

  void Put(const std::string& name, const std::string& content) const {
    std::ofstream(path_ / name, std::ios::binary) << content;
  }
  std::string Get(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool Has(const std::string& name) const { return std::filesystem::exists(path_ / name); }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path base_;
  std::filesystem::path path_;
};

inline Kestrow::Stats::InfinitiveStats& MakeScaling(engine::AssetDatabase& db, const std::string& id, bool isEnemy) {
  auto& stats = db.CreateAsset<Kestrow::Stats::InfinitiveStats>(id);
  stats.data = {1, 1, 1, 1};
  stats.baseValues = {5, 0, 40, 100};
  stats.isEnemy = isEnemy;
  return stats;
}

class SaveWorld {
 public:
  engine::AssetDatabase db;
  engine::Scene scene;

  Kestrow::Stats::InfinitiveStats& goblinScaling = MakeScaling(db, "stats/goblin", true);
  Kestrow::Stats::InfinitiveStats& towerScaling = MakeScaling(db, "stats/tower", false);

  engine::GameObject& goblin = db.CreateTemplate("enemies/goblin");
  engine::GameObject& controllerObject = scene.CreateObject("Game Controller");
  engine::GameObject& player = scene.CreateObject("Player");
  engine::GameObject& tower = scene.CreateObject("Tower");
  engine::GameObject& settingsPanel = scene.CreateObject("Settings Panel");
  engine::GameObject& savingObject = scene.CreateObject("Saving");

  Kestrow::Core::ShowHideGameobjects* controller = nullptr;
  Kestrow::Shop::Purse* purse = nullptr;
  Kestrow::Stats::BaseStats* towerStats = nullptr;
  Kestrow::Saving::JsonSavingSystem* system = nullptr;
  Kestrow::Saving::SavingWrapper* wrapper = nullptr;

  // With `wake`, the save front end is created at once and loads whatever the folder holds;
  // without, the test arranges the folder first and calls Wake().
  explicit SaveWorld(bool wake = true) {
    Kestrow::RegisterGameTypes();
    db.Attach(scene);

    goblin.SetTag("Enemy");
    goblin.AddComponent<Kestrow::Control::EnemyController>();
    auto& goblinStats = goblin.AddComponent<Kestrow::Stats::BaseStats>();
    goblinStats.characterClass = Kestrow::Stats::CharacterClass::Goblin;
    goblinStats.infinitiveData = &goblinScaling;
    goblin.AddComponent<Kestrow::Stats::Health>();
    Mark(goblin, "enemies/goblin");

    controllerObject.SetTag("GameController");
    controller = &controllerObject.AddComponent<Kestrow::Core::ShowHideGameobjects>();
    controller->baseEnemyStats = &goblinScaling;
    Mark(controllerObject, "game-controller");

    player.SetTag("Player");
    purse = &player.AddComponent<Kestrow::Shop::Purse>();
    Mark(player, "player");

    tower.SetTag("Tower");
    towerStats = &tower.AddComponent<Kestrow::Stats::BaseStats>();
    towerStats->characterClass = Kestrow::Stats::CharacterClass::Tower;
    towerStats->infinitiveData = &towerScaling;
    tower.AddComponent<Kestrow::Stats::Health>().characterType = Kestrow::Stats::Health::CharacterType::TOWER;
    Mark(tower, "tower");

    savingObject.SetActive(false);
    system = &savingObject.AddComponent<Kestrow::Saving::JsonSavingSystem>();
    wrapper = &savingObject.AddComponent<Kestrow::Saving::SavingWrapper>();
    wrapper->settingsPanel = &settingsPanel;
    if (wake) Wake();
  }

  void Wake() { savingObject.SetActive(true); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(1.0f / 64.0f);
  }
  void StepSeconds(double seconds) { Step(int(seconds * 64 + 0.5)); }

  // The progress a player could have made; every value differs from a new game's.
  void Play() {
    controller->currentEnemySpawnerIndex = 7;
    controller->reward = 1234.5;
    controller->UpgradeEnemies(5);
    controller->UpgradeEnemies(7.5f);
    towerScaling.data = {1.25, 1.5, 1.75, 2.0625};
    purse->coin = 12345.678;
    purse->diamond = 42;
  }

  static void Mark(engine::GameObject& o, const std::string& id) {
    o.AddComponent<Kestrow::Saving::JsonSaveableEntity>().uniqueIdentifier = id;
  }
};

}  // namespace saving_test
