#pragma once
// A fake frame driver for the routine tests: advances the clock the way a scene does
// (float frame times summed into double clocks, scaled by the time scale) and records
// where each routine step ran.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"

namespace routine_test {

enum class Phase { Update, Routines, EndOfFrame };

struct Driver {
  engine::RoutineScheduler scheduler;
  double scaled = 0;
  double unscaled = 0;
  float timeScale = 1;
  int frame = 0;  // 0 before the first frame
  Phase phase = Phase::Update;
  std::vector<std::string> log;

  // The start of a frame: clock forward, then the frame's game code would run.
  void Begin(float realDelta = 0.1f) {
    ++frame;
    phase = Phase::Update;
    unscaled += realDelta;
    scaled += static_cast<float>(realDelta * timeScale);
    scheduler.SetTime(scaled, unscaled);
  }
  void Routines() {
    phase = Phase::Routines;
    scheduler.TickFrame();
  }
  void End() {
    phase = Phase::EndOfFrame;
    scheduler.TickEndOfFrame();
  }
  void Frame(float realDelta = 0.1f) {
    Begin(realDelta);
    Routines();
    End();
  }
  void Frames(int count, float realDelta = 0.1f) {
    for (int i = 0; i < count; ++i) Frame(realDelta);
  }

  // "name@frame" for steps in the routine phase, with a suffix for the other phases.
  void Mark(const std::string& name) {
    std::string where = name + "@" + std::to_string(frame);
    if (phase == Phase::Update) where += "u";
    if (phase == Phase::EndOfFrame) where += "e";
    log.push_back(where);
  }
};

// Counts live instances: a local of a routine frame shows when that frame is destroyed.
struct Guard {
  explicit Guard(int* alive) : alive_(alive) { ++*alive_; }
  ~Guard() { --*alive_; }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;
  int* alive_;
};

}  // namespace routine_test
