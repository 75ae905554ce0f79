// The game as a player meets it, measured on the authored content and the main scene:
//
//   BM_WaveSimulation      one whole wave, from the start button to the menu being back, headless
//                          with fixed 1/60 s frames; the figure that matters is the ratio of game
//                          seconds to wall seconds (budget: 1,000x, aim: 5,000x).
//   BM_SaveLateGame        saving a late-game state (wave 150, enemies grown 149 times, coins in
//   BM_LoadLateGame        the millions) through the save front end, and loading it back.
//   BM_LoadManyMembers     reading a save with 10k, 40k and 160k top-level members (a damaged or
//                          hostile file): the time per member must stay flat as the file grows.
//   BM_StartupToMenuFrame  from nothing to the first menu frame.
//
// Every run binds the key-value store and the data folder to a scratch folder of its own, so no
// battle or save touches the player's progress, and removes it afterwards. A run that logs an
// error is reported as failed: a figure measured on a broken game is worth nothing.
//
// The wave and start-up runs build a fresh game for every iteration (a won battle moves the wave
// on and grows the shared enemy data), so they use manual timing: only the frames of the battle,
// or only the start-up itself, are on the clock.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Control/EnemyController.h"
#include "game/Control/EnemyRegistry.h"
#include "game/Core/ShowHideGameobjects.h"
#include "game/GameTypes.h"
#include "game/Guide/GuideSupport.h"
#include "game/Saving/JsonSavingSystem.h"
#include "game/Saving/SaveFile.h"
#include "game/Saving/SavingWrapper.h"
#include "game/Shop/Purse.h"
#include "game/Stats/BaseStats.h"
#include "game/Stats/Health.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using engine::GameObject;
using Kestrow::Core::ShowHideGameobjects;

constexpr float kFrame = 1.0f / 60.0f;
constexpr uint64_t kSeed = 2024;
// What the spawner grows every enemy class by after a won wave (percent); it has one figure for
// every wave until a strength table is authored.
constexpr float kGrowthPerWonWave = 2;
// A battle that has not ended after this much game time is stuck, not slow.
constexpr double kLongestBattleSeconds = 30 * 60;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A data folder of the run's own, bound for the key-value store and the saves.
class ScratchDataFolder {
 public:
  explicit ScratchDataFolder(const std::string& label)
      : path_(fs::temp_directory_path() / ("kestrow-game-bench-" + label + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
    engine::SetDataFolderOverride(path_);
    engine::BindDefaultKeyValueStore(path_);
  }
  ~ScratchDataFolder() {
    engine::ClearDataFolderOverride();
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  ScratchDataFolder(const ScratchDataFolder&) = delete;
  ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

  // Back to a first start: no save, no settings. The store re-reads the (now empty) folder.
  void Empty() {
    for (const fs::directory_entry& entry : fs::directory_iterator(path_)) fs::remove_all(entry.path());
    engine::BindDefaultKeyValueStore(path_);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Fails the benchmark when anything logged an error while it ran. Errors still reach the
// console; the minimum level keeps the saves' info lines and the content's warnings off it.
class ErrorWatch {
 public:
  ErrorWatch() : capture_(/*echo=*/true) { engine::SetMinimumLogLevel(engine::LogLevel::Error); }
  // True when the run stayed clean; otherwise the benchmark is marked failed with the first error.
  bool Check(benchmark::State& state) const {
    for (const engine::LogEntry& e : capture_.entries()) {
      if (e.level != engine::LogLevel::Error) continue;
      state.SkipWithError(("an error was logged: " + e.message).c_str());
      return false;
    }
    return true;
  }

 private:
  engine::LogCapture capture_;
};

// The content and the main scene, loaded the way the game starts. Members in this order: the
// scene goes first, then the content it refers to, then the mixer its voices played on.
// The simulator's mixer: one-shot sounds end at once, as clips that run out do. A mixer that
// kept them playing would keep every hit's sound object alive to the end of the battle, a
// pile no device ever holds, and the wave would measure that.
struct Game {
  engine::SilentMixer mixer;
  engine::AssetDatabase db;
  engine::Scene scene;
  ShowHideGameobjects* controller = nullptr;
  Kestrow::Shop::Purse* purse = nullptr;
  Kestrow::Saving::SavingWrapper* savingWrapper = nullptr;
  std::string error;

  ~Game() { scene.Clear(); }

  bool Load() {
    engine::RegisterEngineTypes();
    Kestrow::RegisterGameTypes();
    if (!db.LoadFolder(KESTROW_ASSETS_DIR)) return Fail("content does not load: " + db.ErrorReport());
    scene.System<engine::AudioSystem>().SetMixer(&mixer);
    engine::Random().Seed(kSeed);
    if (!db.LoadScene("main", scene)) return Fail("main scene does not load: " + db.ErrorReport());
    Kestrow::Guide::RemoveGuides(scene);  // the battles measured here play no tutorial
    GameObject* controllerObject = scene.FindWithTag("GameController");
    GameObject* player = scene.FindWithTag("Player");
    controller = controllerObject ? controllerObject->GetComponent<ShowHideGameobjects>() : nullptr;
    purse = player ? player->GetComponent<Kestrow::Shop::Purse>() : nullptr;
    savingWrapper = scene.FindObjectOfType<Kestrow::Saving::SavingWrapper>(true);
    if (!controller || !purse || !savingWrapper) return Fail("no game controller, purse or saving wrapper");
    return true;
  }
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) scene.Step(kFrame);
  }
  bool BackInMenu() const { return controller->isInMenu && controller->isSaveable; }

 private:
  bool Fail(std::string why) {
    error = std::move(why);
    return false;
  }
};

// Puts the controller where a player who has won every wave before `wave` stands: the wave
// counter on it and the enemies grown once per won wave, as the spawner grows them.
void ReachWave(ShowHideGameobjects& controller, int wave) {
  controller.currentEnemySpawnerIndex = wave - 1;
  for (int won = 1; won < wave; ++won) controller.UpgradeEnemies(kGrowthPerWonWave);
}

// Enemies that took the field during a battle, each counted once. Keyed by object address; an
// entry whose handle has gone empty belongs to an enemy that left, so a new enemy created at the
// same address is counted as new.
class EnemyTally {
 public:
  void Note(const Kestrow::Control::EnemyRegistry& registry) {
    peak_ = std::max(peak_, registry.size());
    for (Kestrow::Control::EnemyController* enemy : registry.enemies()) {
      GameObject* object = &enemy->gameObject();
      engine::Handle<GameObject>& seen = seen_[object];
      if (seen == object) continue;
      seen = object;
      ++total_;
    }
  }
  int total() const { return total_; }
  size_t peak() const { return peak_; }

 private:
  std::unordered_map<const GameObject*, engine::Handle<GameObject>> seen_;
  int total_ = 0;
  size_t peak_ = 0;
};

struct BattleRun {
  int frames = 0;
  double wallSeconds = 0;
  double slowestFrameSeconds = 0;
  double saveFrameSeconds = 0;  // the frame that wrote the automatic save
  int enemies = 0;
  size_t peakEnemies = 0;
  bool won = false;
  bool ended = false;
};

// From the start of the battle until the menu is fully back. Only the frames are timed; the
// tally of enemies between them is not.
BattleRun PlayBattle(Game& game) {
  BattleRun run;
  EnemyTally tally;
  const int waveBefore = game.controller->GetCurrentWawe();
  const auto& registry = game.scene.System<Kestrow::Control::EnemyRegistry>();
  const int maxFrames = int(kLongestBattleSeconds / kFrame);
  game.controller->StartGame();
  while (!game.BackInMenu() && run.frames < maxFrames) {
    const int savesBefore = game.savingWrapper->saveCount;
    const Clock::time_point start = Clock::now();
    game.scene.Step(kFrame);
    const double took = Seconds(Clock::now() - start);
    run.wallSeconds += took;
    if (game.savingWrapper->saveCount != savesBefore) run.saveFrameSeconds += took;
    run.slowestFrameSeconds = std::max(run.slowestFrameSeconds, took);
    ++run.frames;
    tally.Note(registry);
  }
  run.ended = game.BackInMenu();
  // A won wave moves the counter on; a lost one is played again.
  run.won = game.controller->GetCurrentWawe() > waveBefore;
  run.enemies = tally.total();
  run.peakEnemies = tally.peak();
  return run;
}

void BM_WaveSimulation(benchmark::State& state) {
  const int wave = int(state.range(0));
  ScratchDataFolder folder("wave" + std::to_string(wave));
  ErrorWatch errors;
  double gameSeconds = 0, wallSeconds = 0, saveFrameSeconds = 0, slowestFrame = 0;
  double frames = 0, enemies = 0, peakEnemies = 0, won = 0;
  for (auto _ : state) {
    // The last battle's save and settings would be loaded by the next game: each starts fresh.
    folder.Empty();
    Game game;
    if (!game.Load()) {
      state.SkipWithError(game.error.c_str());
      break;
    }
    game.StepFrames(60);
    if (!game.controller->isInMenu) {
      state.SkipWithError("the game did not start in the menu");
      break;
    }
    ReachWave(*game.controller, wave);
    BattleRun run = PlayBattle(game);
    if (!run.ended) {
      state.SkipWithError(("wave " + std::to_string(wave) + " did not end within the time limit").c_str());
      break;
    }
    state.SetIterationTime(run.wallSeconds);
    gameSeconds += run.frames * double(kFrame);
    wallSeconds += run.wallSeconds;
    saveFrameSeconds += run.saveFrameSeconds;
    slowestFrame = std::max(slowestFrame, run.slowestFrameSeconds);
    frames += run.frames;
    enemies += run.enemies;
    peakEnemies += double(run.peakEnemies);
    won += run.won;
  }
  if (!errors.Check(state) || state.iterations() == 0 || wallSeconds <= 0) return;
  const double battles = double(state.iterations());
  state.counters["ratio"] = gameSeconds / wallSeconds;
  // The automatic save at the end of the battle waits on the disk (synced writes), which
  // can cost more than the whole battle on a busy machine; this is the simulation alone.
  if (wallSeconds > saveFrameSeconds)
    state.counters["ratio_without_save"] = gameSeconds / (wallSeconds - saveFrameSeconds);
  state.counters["save_frame_ms"] = 1e3 * saveFrameSeconds / battles;
  state.counters["game_s"] = gameSeconds / battles;
  state.counters["frames"] = frames / battles;
  state.counters["frame_us"] = 1e6 * wallSeconds / frames;
  state.counters["slowest_frame_us"] = 1e6 * slowestFrame;
  state.counters["enemies"] = enemies / battles;
  state.counters["peak_enemies"] = peakEnemies / battles;
  state.counters["won"] = won / battles;
}
// Wave 1 is the first table entry; 10 is a boss wave of the table; 30 is a boss wave of the
// endless phase, against enemies grown 29 times. The starters alone win wave 1 and lose 10 and
// 30 (the tower falls; the counter `won` says so): those two measure a lost battle to its end.
BENCHMARK(BM_WaveSimulation)
    ->ArgName("wave")
    ->Arg(1)
    ->Arg(10)
    ->Arg(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// ---- the late game on disk -----------------------------------------------------------------

constexpr int kLateWave = 150;
constexpr double kLateCoins = 7'345'120.5;
constexpr int kLateDiamonds = 1'460;
constexpr double kLateReward = 96'400;
constexpr int kLevelUps = 40;

// A player deep into the endless phase, built through the game's own calls: every wave before
// kLateWave won, a purse full of coins and diamonds, every character levelled.
void BuildLateGame(Game& game) {
  ReachWave(*game.controller, kLateWave);
  game.controller->SetReward(kLateReward);
  game.purse->GainMoney(kLateCoins);
  game.purse->GainDiamond(kLateDiamonds);
  for (Kestrow::Stats::BaseStats* stats : game.scene.FindObjectsOfType<Kestrow::Stats::BaseStats>())
    for (int i = 0; i < kLevelUps; ++i) stats->UpdateLevel();
}

// The late game set up in a scratch folder, with the save's path. The menu is back and the first
// battle of the session is behind the player, as when the game saves by itself.
class LateGame {
 public:
  explicit LateGame(const std::string& label) : folder_(label) {}

  bool Start(benchmark::State& state) {
    if (!game_.Load()) {
      state.SkipWithError(game_.error.c_str());
      return false;
    }
    game_.StepFrames(60);
    BuildLateGame(game_);
    savePath_ = game_.savingWrapper->savingSystem().GetPathFromSaveFile(game_.savingWrapper->GetCurrentSave());
    return true;
  }
  Game& game() { return game_; }
  const fs::path& savePath() const { return savePath_; }

  // Whether the file on disk holds the late game; a benchmark of a save that lost it measures
  // nothing.
  bool SaveHoldsLateGame(benchmark::State& state) const {
    std::ifstream in(savePath_, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const engine::Json file = engine::Json::parse(text, nullptr, /*allow_exceptions=*/false);
    const engine::Json* controller = Member(file, "game-controller", "Kestrow.Core.ShowHideGameobjects");
    const engine::Json* purse = Member(file, "player", "Kestrow.Shop.Purse");
    const bool ok = controller && purse && controller->value("spawnerIndex", -1) == kLateWave - 1 &&
                    purse->value("coin", 0.0) == game_.purse->GetMoney() &&
                    purse->value("diamond", 0) == game_.purse->GetDiamond();
    if (!ok) state.SkipWithError(("the save does not hold the late game: " + savePath_.string()).c_str());
    return ok;
  }

 private:
  static const engine::Json* Member(const engine::Json& file, const char* entity, const char* component) {
    if (!file.is_object()) return nullptr;
    auto e = file.find(entity);
    if (e == file.end() || !e->is_object()) return nullptr;
    auto c = e->find(component);
    return c != e->end() && c->is_object() ? &*c : nullptr;
  }

  ScratchDataFolder folder_;  // bound before the game loads, removed after it is gone
  Game game_;
  fs::path savePath_;
};

void ReportSaveFile(benchmark::State& state, LateGame& late) {
  std::error_code ec;
  const uintmax_t bytes = fs::file_size(late.savePath(), ec);
  state.counters["bytes"] = ec ? 0.0 : double(bytes);
  state.counters["wave"] = late.game().controller->GetCurrentWawe();
  state.counters["power_rate"] = late.game().controller->GetEnemyPowerRate();
  // Levels stick only where the content gives a character a level record to keep them in.
  GameObject* starter = late.game().scene.FindWithTag("Ent");
  auto* stats = starter ? starter->GetComponent<Kestrow::Stats::BaseStats>() : nullptr;
  state.counters["starter_level"] = stats ? stats->GetLevel() : 0;
}

void BM_SaveLateGame(benchmark::State& state) {
  ErrorWatch errors;
  LateGame late("save");
  if (!late.Start(state)) return;
  Kestrow::Saving::SavingWrapper& wrapper = *late.game().savingWrapper;
  // Every save after the first reads the file it replaces and keeps it as the backup; the
  // first one, with nothing on disk yet, would not be typical.
  if (!wrapper.Save()) {
    state.SkipWithError("the first save failed");
    return;
  }
  for (auto _ : state) {
    if (!wrapper.Save()) {
      state.SkipWithError("a save failed");
      break;
    }
  }
  if (!errors.Check(state) || !late.SaveHoldsLateGame(state)) return;
  ReportSaveFile(state, late);
}
BENCHMARK(BM_SaveLateGame)->Unit(benchmark::kMicrosecond);

void BM_LoadLateGame(benchmark::State& state) {
  ErrorWatch errors;
  LateGame late("load");
  if (!late.Start(state)) return;
  Game& game = late.game();
  if (!game.savingWrapper->Save() || !late.SaveHoldsLateGame(state)) return;
  // Proof that loading restores: the counter is wound back and must come back from the file.
  game.controller->currentEnemySpawnerIndex = 0;
  game.savingWrapper->Load();
  if (game.controller->GetCurrentWawe() != kLateWave) {
    state.SkipWithError("loading did not bring the late game back");
    return;
  }
  for (auto _ : state) game.savingWrapper->Load();
  if (!errors.Check(state)) return;
  ReportSaveFile(state, late);
}
BENCHMARK(BM_LoadLateGame)->Unit(benchmark::kMicrosecond);

void BM_LoadManyMembers(benchmark::State& state) {
  const int members = int(state.range(0));
  std::string text = "{";
  for (int i = 0; i < members; ++i)
    text += (i ? ",\n  \"" : "\n  \"") + std::string("object-") + std::to_string(i) +
            "\": {\"Kestrow.Shop.Purse\": {\"diamond\": 1, \"coin\": 2.5}}";
  text += "\n}\n";
  for (auto _ : state) {
    std::optional<engine::Json> parsed = Kestrow::Saving::ParseSaveText(text);
    if (!parsed || parsed->size() != size_t(members)) {
      state.SkipWithError("the file did not read whole");
      return;
    }
    benchmark::DoNotOptimize(parsed);
  }
  state.SetItemsProcessed(state.iterations() * members);
  state.counters["file_kb"] = double(text.size()) / 1024;
}
BENCHMARK(BM_LoadManyMembers)->Arg(10'000)->Arg(40'000)->Arg(160'000)->Unit(benchmark::kMillisecond);

// ---- start-up ------------------------------------------------------------------------------

// Type registration is idempotent (each registry keeps a flag), so only the process's first call
// costs anything; every iteration still makes the calls the game makes.
void BM_StartupToMenuFrame(benchmark::State& state) {
  ErrorWatch errors;
  ScratchDataFolder folder("startup");
  double contentSeconds = 0, sceneSeconds = 0, frameSeconds = 0;
  for (auto _ : state) {
    folder.Empty();  // a first start: no save to restore
    engine::RecordingMixer mixer;
    const Clock::time_point start = Clock::now();
    engine::RegisterEngineTypes();
    Kestrow::RegisterGameTypes();
    auto db = std::make_unique<engine::AssetDatabase>();
    const bool contentLoaded = db->LoadFolder(KESTROW_ASSETS_DIR);
    const Clock::time_point contentDone = Clock::now();
    auto scene = std::make_unique<engine::Scene>();
    scene->System<engine::AudioSystem>().SetMixer(&mixer);
    engine::Random().Seed(kSeed);
    const bool sceneLoaded = contentLoaded && db->LoadScene("main", *scene);
    const Clock::time_point sceneDone = Clock::now();
    if (sceneLoaded) scene->Step(kFrame);
    const Clock::time_point frameDone = Clock::now();

    if (!sceneLoaded) {
      state.SkipWithError(("the game does not start: " + db->ErrorReport()).c_str());
      break;
    }
    GameObject* controllerObject = scene->FindWithTag("GameController");
    auto* controller = controllerObject ? controllerObject->GetComponent<ShowHideGameobjects>() : nullptr;
    if (!controller || !controller->isInMenu) {
      state.SkipWithError("the first frame is not a menu frame");
      break;
    }
    state.SetIterationTime(Seconds(frameDone - start));
    contentSeconds += Seconds(contentDone - start);
    sceneSeconds += Seconds(sceneDone - contentDone);
    frameSeconds += Seconds(frameDone - sceneDone);
    // Torn down off the clock, the scene before the content it refers to.
    scene->Clear();
    scene.reset();
    db.reset();
  }
  if (!errors.Check(state) || state.iterations() == 0) return;
  const double runs = double(state.iterations());
  state.counters["content_ms"] = 1e3 * contentSeconds / runs;
  state.counters["scene_ms"] = 1e3 * sceneSeconds / runs;
  state.counters["first_frame_ms"] = 1e3 * frameSeconds / runs;
  state.counters["total_ms"] = 1e3 * (contentSeconds + sceneSeconds + frameSeconds) / runs;
}
BENCHMARK(BM_StartupToMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
