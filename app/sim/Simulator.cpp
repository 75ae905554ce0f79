#include "app/sim/Simulator.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/sim/Campaign.h"
#include "app/sim/WaveRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/KeyValueStore.h"

namespace kestrow_sim {

namespace fs = std::filesystem;

namespace {

// The simulator's own bookkeeping, beside the game's files in the data folder.
constexpr const char* kBookFile = "simulation.kv";
constexpr const char* kSeedKey = "seed";
constexpr const char* kBattlesKey = "battles";
constexpr const char* kComfortableWinsKey = "comfortableWins";

bool HoldsAGame(const fs::path& folder) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    // By the name's end: the default save is called ".json", which has no "extension".
    if (const std::string name = entry.path().filename().string(); name.ends_with(".json") || name == kBookFile)
      return true;
  return false;
}

}  // namespace

uint64_t BattleSeed(uint64_t campaignSeed, int battleIndex) {
  // splitmix64 over the pair: neighbouring battles get unrelated streams.
  uint64_t z = campaignSeed + 0x9E3779B97F4A7C15ull * uint64_t(battleIndex + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int RunSimulation(const SimulationOptions& o, std::ostream& out, std::ostream& err) {
  if (o.dataFolder.empty()) {
    err << "kestrow: --simulate needs --data-dir DIR, so that a simulated campaign never touches your save\n";
    return 2;
  }
  std::error_code ec;
  fs::create_directories(o.dataFolder, ec);
  if (!fs::is_directory(o.dataFolder, ec)) {
    err << "kestrow: cannot use '" << o.dataFolder.string() << "' as the data folder\n";
    return 2;
  }
  engine::KeyValueStore book(o.dataFolder, kBookFile);
  if (o.resume) {
    if (!book.HasKey(kSeedKey)) {
      err << "kestrow: '" << o.dataFolder.string() << "' holds no simulated campaign to resume\n";
      return 2;
    }
  } else if (HoldsAGame(o.dataFolder)) {
    err << "kestrow: '" << o.dataFolder.string()
        << "' already holds a game; pass --resume to go on with it, or choose an empty --data-dir\n";
    return 2;
  }
  uint64_t seed = o.seed.value_or(1);
  if (o.resume) {
    uint64_t stored = 0;
    try {
      stored = std::stoull(book.GetString(kSeedKey));
    } catch (const std::exception&) {
      err << "kestrow: " << (o.dataFolder / kBookFile).string() << " does not hold a seed; cannot resume\n";
      return 1;
    }
    if (o.seed && *o.seed != stored) {
      err << "kestrow: the campaign in '" << o.dataFolder.string() << "' was started with --seed " << stored
          << "; resume it with that seed or without --seed\n";
      return 2;
    }
    seed = stored;
  }
  int battles = book.GetInt(kBattlesKey, 0);

  std::ofstream report;
  if (!o.reportPath.empty()) {
    bool append = o.resume && fs::exists(o.reportPath, ec);
    report.open(o.reportPath, append ? std::ios::app : std::ios::trunc);
    if (!report) {
      err << "kestrow: cannot write the report '" << o.reportPath << "'\n";
      return 2;
    }
    if (!append) WriteReportHeader(report);
  }

  // The game's own chatter (every enemy's health read is logged) would bury the progress lines:
  // only errors reach the terminal.
  engine::SetMinimumLogLevel(engine::LogLevel::Error);
  Campaign campaign(o.assets, o.dataFolder);
  campaign.SetSpeed(o.speed);
  std::string error;
  if (!campaign.Start(error)) {
    err << "kestrow: " << error << "\n";
    return 1;
  }
  if (o.resume) campaign.SetComfortableWins(std::max(0, book.GetInt(kComfortableWinsKey, 0)));
  for (int played = 1; played <= o.waves; ++played) {
    engine::Random().Seed(BattleSeed(seed, battles));
    WaveRecord record;
    if (!campaign.PlayWave(record, error)) {
      err << "kestrow: " << error << "\n";
      return 1;
    }
    ++battles;
    if (!campaign.Save()) {
      err << "kestrow: the game could not be saved after wave " << record.wave << "\n";
      return 1;
    }
    // Written after the save: a campaign cut short here resumes from the battle it had saved.
    if (!book.SetString(kSeedKey, std::to_string(seed)) || !book.SetInt(kBattlesKey, battles) ||
        !book.SetInt(kComfortableWinsKey, campaign.comfortableWins()) || !book.Save()) {
      err << "kestrow: cannot write the simulator's " << kBookFile << " in '" << o.dataFolder.string() << "'\n";
      return 1;
    }
    if (report) {
      WriteReportLine(report, record);
      report.flush();
    }
    out << ProgressLine(record, played, o.waves) << "\n" << std::flush;
    if (o.stopRequested && *o.stopRequested) {
      out << "Stopped after wave " << record.wave << "; --resume goes on from here.\n";
      return 0;
    }
  }
  return 0;
}

}  // namespace kestrow_sim
