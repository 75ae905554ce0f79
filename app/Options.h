#pragma once
// The command line of kestrow: the windowed game and the headless simulator in one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrow_app {

struct Options {
  bool help = false;
  bool headless = false;
  std::optional<uint64_t> frames;  // stop after this many frames
  std::string screenshot;          // PNG of the last frame
  std::optional<uint64_t> seed;
  std::string dataDir;
  std::string assets;
  bool autopilot = false;
  int windowWidth = 1280, windowHeight = 720;  // --size WxH: the window (or off-screen picture)  // the simulator's autopilot plays the window (demos, screenshots)
  // The headless campaign simulator.
  bool simulate = false;
  uint64_t waves = 10;
  double speed = 0;  // 0: as fast as it goes
  std::string report;
  bool resume = false;
};

// False (with a message naming the flag) for an unknown flag, a missing or malformed value.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
std::string Usage();

}  // namespace kestrow_app
