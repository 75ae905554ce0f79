// libFuzzer target for the save loader: whatever bytes sit in the save file when the game starts,
// loading must not crash, hang or hit undefined behaviour, the damaged file must be kept, and the
// next saves must work and be stable.
//
// Each input is the content of the default save (".json") and of the settings ("settings.kv") in
// an empty data folder. A small game
// (controller, purse, tower, an enemy template, each saveable) is built, the save front end loads
// the file, then saves twice. Checked after every input:
//   - the saved file is a readable save, and saving again writes the same bytes;
//   - when the input was a readable save, every one of its members is still in the saved file;
//   - when it was not, it was moved aside byte for byte;
//   - when the settings could not be read, they were moved aside byte for byte too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Control/EnemyController.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/GameTypes.h"
#include "game/Saving/JsonSaveableEntity.h"
#include "game/Saving/SaveFile.h"
#include "game/Saving/SavingWrapper.h"
#include "game/Shop/Purse.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/Health.h"
#include "game/Stats/InfinitiveStats.h"
#include "tests/fuzz/FuzzDataFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

[[noreturn]] void Fail(const char* what) { fuzz::Fail("save loader fuzzer", what); }

using fuzz::Folder;
using fuzz::Read;

void Mark(engine::GameObject& o, const char* id) {
  o.AddComponent<Kestrow::Saving::JsonSaveableEntity>().uniqueIdentifier = id;
}

Kestrow::Stats::InfinitiveStats& Scaling(engine::AssetDatabase& db, const char* id, bool isEnemy) {
  auto& s = db.CreateAsset<Kestrow::Stats::InfinitiveStats>(id);
  s.data = {1, 1, 1, 1};
  s.baseValues = {5, 0, 40, 100};
  s.isEnemy = isEnemy;
  return s;
}

void RunGame() {
  engine::AssetDatabase db;
  engine::Scene scene;
  db.Attach(scene);
  auto& goblinScaling = Scaling(db, "goblin", true);
  auto& towerScaling = Scaling(db, "tower", false);

  engine::GameObject& goblin = db.CreateTemplate("enemies/goblin");
  goblin.AddComponent<Kestrow::Control::EnemyController>();
  auto& goblinStats = goblin.AddComponent<Kestrow::Stats::BaseStats>();
  goblinStats.characterClass = Kestrow::Stats::CharacterClass::Goblin;
  goblinStats.infinitiveData = &goblinScaling;
  goblin.AddComponent<Kestrow::Stats::Health>();
  Mark(goblin, "enemies/goblin");

  engine::GameObject& controller = scene.CreateObject("Game Controller");
  controller.SetTag("GameController");
  controller.AddComponent<Kestrow::Core::ShowHideGameobjects>().baseEnemyStats = &goblinScaling;
  Mark(controller, "game-controller");

  engine::GameObject& player = scene.CreateObject("Player");
  player.SetTag("Player");
  player.AddComponent<Kestrow::Shop::Purse>();
  Mark(player, "player");

  engine::GameObject& tower = scene.CreateObject("Tower");
  auto& towerStats = tower.AddComponent<Kestrow::Stats::BaseStats>();
  towerStats.characterClass = Kestrow::Stats::CharacterClass::Tower;
  towerStats.infinitiveData = &towerScaling;
  tower.AddComponent<Kestrow::Stats::Health>();
  Mark(tower, "tower");

  // Created last and awake at once: this loads the save, as at the start of the game.
  auto& wrapper = scene.CreateObject("Saving").AddComponent<Kestrow::Saving::SavingWrapper>();
  scene.Step(1.0f / 60.0f);  // first starts, with the restored state
  if (!wrapper.Save()) Fail("the first save after loading failed");
  const std::string first = Read(".json");
  if (!Kestrow::Saving::ParseSaveText(first)) Fail("the game wrote a file it cannot read");
  if (!wrapper.Save()) Fail("the second save failed");
  if (Read(".json") != first) Fail("saving again without a change wrote different bytes");
  scene.Clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Kestrow::RegisterGameTypes();
  engine::BindDefaultKeyValueStore(Folder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  fuzz::StartWith(".json", input);
  std::ofstream(fuzz::Folder() / "settings.kv", std::ios::binary) << input;

  engine::LogCapture quiet;  // restores of bad values are meant to complain
  engine::BindDefaultKeyValueStore(Folder());  // reads the settings, as the game's start does
  const bool settingsKept = !std::filesystem::exists(Folder() / "settings.kv.corrupt-1");
  if (!settingsKept && Read("settings.kv.corrupt-1") != input)
    Fail("unreadable settings were not kept aside as they were");
  RunGame();

  std::optional<Json> before = Kestrow::Saving::ParseSaveText(input);
  if (before) {
    Json after = Json::parse(Read(".json"));
    for (auto& [key, value] : before->items())
      if (!after.contains(key)) Fail("a member of the loaded save was lost");
  } else if (Read(".json.corrupt-1") != input) {
    Fail("an unreadable save was not kept aside as it was");
  }
  return 0;
}
