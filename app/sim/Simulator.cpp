#include "app/sim/Simulator.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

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
// The wave givers the campaign's session has paid, by name, '|' between them.
constexpr const char* kPaidGiversKey = "paidGivers";

std::vector<std::string> SplitNames(const std::string& joined) {
  std::vector<std::string> names;
  for (size_t start = 0; start < joined.size();) {
    size_t end = std::min(joined.find('|', start), joined.size());
    if (end > start) names.push_back(joined.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : "|") + name;
  return joined;
}

// Writes the campaign record: seed, battles fought, givers paid, the autopilot's streak.
// Only the entries that changed are set: every change is a synced write of the whole file, and
// after a battle usually only the count of battles has moved.
bool WriteBook(engine::KeyValueStore& book, uint64_t seed, int battles, const std::vector<std::string>& paid,
               int comfortableWins) {
  auto setString = [&](std::string_view key, const std::string& value) {
    return (book.HasKey(key) && book.GetString(key, "") == value) || book.SetString(key, value);
  };
  auto setInt = [&](std::string_view key, int value) {
    const int other = value == std::numeric_limits<int>::max() ? value - 1 : value + 1;  // never `value`
    return (book.HasKey(key) && book.GetInt(key, other) == value) || book.SetInt(key, value);
  };
  return setString(kSeedKey, std::to_string(seed)) && setInt(kBattlesKey, battles) &&
         setString(kPaidGiversKey, JoinNames(paid)) && setInt(kComfortableWinsKey, comfortableWins);
}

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
  std::vector<std::string> paidGivers = SplitNames(book.GetString(kPaidGiversKey));
  auto bookFailed = [&] {
    err << "kestrow: cannot write the simulator's " << kBookFile << " in '" << o.dataFolder.string() << "'\n";
    return 1;
  };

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
  // only errors reach the terminal, and the warnings about the campaign's own files (a damaged
  // save kept aside, the backup read instead), which are always shown.
  engine::SetMinimumLogLevel(engine::LogLevel::Error);
  Campaign campaign(o.assets, o.dataFolder);
  campaign.SetSpeed(o.speed);
  std::string error;
  if (!campaign.Start(error)) {
    err << "kestrow: " << error << "\n";
    return 1;
  }
  if (o.resume) campaign.SetComfortableWins(std::max(0, book.GetInt(kComfortableWinsKey, 0)));
  // Before the first battle (once the game is known to start): the game saves during every
  // battle, and a folder with a save but no record could neither be resumed nor started afresh.
  if (!o.resume && !WriteBook(book, seed, battles, paidGivers, campaign.comfortableWins())) return bookFailed();
  // The campaign is one session of the game however often it is resumed: the givers its
  // session has paid stay paid.
  campaign.RemoveGivers(paidGivers);
  const std::vector<std::string> giversAtStart = campaign.WaitingGivers();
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
    const std::vector<std::string> waiting = campaign.WaitingGivers();
    for (const std::string& giver : giversAtStart)
      if (!std::binary_search(waiting.begin(), waiting.end(), giver) &&
          std::find(paidGivers.begin(), paidGivers.end(), giver) == paidGivers.end())
        paidGivers.push_back(giver);
    if (!WriteBook(book, seed, battles, paidGivers, campaign.comfortableWins())) return bookFailed();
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
