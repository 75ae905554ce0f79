#pragma once
// The headless campaign simulator behind `kestrow --simulate`: the real game on the authored
// content, played by the Autopilot for a number of waves, saved through the game's own save
// system after every wave, with a CSV report and a progress line per wave.
//
// Every battle starts from a random seed made of the campaign's seed and the number of battles
// fought so far, which the data folder keeps beside the save: so the same seed gives the same
// campaign, and a campaign split by --resume goes on exactly as it would have.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace kestrow_sim {

struct SimulationOptions {
  std::filesystem::path assets;
  std::filesystem::path dataFolder;  // must be given: a simulation never touches the player's save
  int waves = 10;
  std::optional<uint64_t> seed;  // default 1, or the resumed campaign's own
  double speed = 0;              // 0: as fast as it goes; N: N x real time
  std::string reportPath;        // CSV; appended to on --resume
  bool resume = false;
  // Set (by a signal handler) to stop after the running wave, saved.
  const std::atomic<bool>* stopRequested = nullptr;
};

// The seed of one battle.
uint64_t BattleSeed(uint64_t campaignSeed, int battleIndex);

// 0 when every wave was played; 1 when the game failed (content, a stuck battle, a save that
// could not be written); 2 for options that cannot be honoured. Progress goes to `out`, faults
// to `err`.
int RunSimulation(const SimulationOptions& options, std::ostream& out, std::ostream& err);

}  // namespace kestrow_sim
