// The campaign as `kestrow --simulate` plays it: the autopilot on the authored content, at the
// game speed a player picks, saving after every battle. The figure is game seconds per wall
// second over the first ten battles (budget 1,000x, aim 5,000x).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/sim/Campaign.h"
#include "app/sim/Simulator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kBattles = 10;

void BM_AutopilotCampaign(benchmark::State& state) {
  engine::SetMinimumLogLevel(engine::LogLevel::Error);
  const fs::path folder = fs::temp_directory_path() / ("kestrow-sim-bench-" + std::to_string(::getpid()));
  double gameSeconds = 0, wallSeconds = 0;
  int won = 0, furthest = 0;
  for (auto _ : state) {
    fs::remove_all(folder);
    kestrow_sim::Campaign campaign(KESTROW_ASSETS_DIR, folder);
    std::string error;
    if (!campaign.Start(error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    auto start = Clock::now();
    for (int battle = 0; battle < kBattles; ++battle) {
      engine::Random().Seed(kestrow_sim::BattleSeed(1, battle));
      kestrow_sim::WaveRecord record;
      if (!campaign.PlayWave(record, error) || !campaign.Save()) {
        state.SkipWithError(error.empty() ? "the save failed" : error.c_str());
        break;
      }
      gameSeconds += record.gameSeconds;
      won += record.won;
      furthest = std::max(furthest, record.wave);
    }
    double wall = std::chrono::duration<double>(Clock::now() - start).count();
    wallSeconds += wall;
    state.SetIterationTime(wall);
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  state.counters["ratio"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  state.counters["game_s_per_battle"] = gameSeconds / double(kBattles * state.iterations());
  state.counters["won"] = double(won) / double(state.iterations());
  state.counters["furthest_wave"] = furthest;
}
BENCHMARK(BM_AutopilotCampaign)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
