/*
 * Turns the command-line words into a filled options struct, or into a message saying which flag
 * was refused. One loop goes through the words, and small helpers inside it fetch a flag's value,
 * check it as a number, or refuse a value for a plain switch. Rules between flags are checked
 * after the loop, because they need the complete set. Limits enforced here let the code that runs
 * the game narrow the numbers to int.
 */
#include "app/Options.h"

#include <cctype>

namespace kestrow_app {

namespace {
// Accepts decimal digits only, so a sign, a space or an empty text fails. Twenty characters is the
// length of the largest 64-bit value, and leading zeros count towards it. The result is written
// only on success.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
  if (text.empty() || text.size() > 20) return false;
  uint64_t v = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    uint64_t next = v * 10 + uint64_t(c - '0');
    // Dividing back exposes a wrap: for 18446744073709551616 the last digit turns next into 0, and
    // 0 / 10 is not v.
    if (next / 10 != v) return false;  // overflow
    v = next;
  }
  out = v;
  return true;
}
}  // namespace

// The defaults quoted here repeat the initial values in Options, so change both together.
std::string Usage() {
  return "Usage: kestrow [options]\n"
         "  --headless         run without a window or audio device\n"
         "  --frames N         stop after N frames\n"
         "  --screenshot FILE  write the last frame (of --frames, else the first) as a PNG;\n"
         "                     with --headless it is drawn off-screen\n"
         "  --seed N           seed the random source (default: from the clock)\n"
         "  --data-dir DIR     keep saves and settings in DIR\n"
         "  --assets DIR       read content from DIR (default: the source tree's assets/, then ./assets)\n"
         "  --size WxH         window (or off-screen picture) size in pixels (default 1280x720)\n"
         "  --autopilot        let the simulator's autopilot play the game (watch it, take screenshots)\n"
         "  --help             show this help\n"
         "\n"
         "The campaign simulator (headless; the autopilot plays):\n"
         "  --simulate         play waves with the autopilot and save after each\n"
         "  --waves N          how many waves to play (default 10)\n"
         "  --speed max|N      as fast as it goes (default), or N times real time\n"
         "  --report FILE      write one CSV line per wave to FILE\n"
         "  --resume           go on with the campaign saved in --data-dir\n"
         "  --data-dir DIR     required: the simulated campaign's own folder\n";
}

// On failure the options may be partly filled, so the caller must not use them. A repeated flag
// overwrites its earlier value. Help does not end the parsing: a bad flag after it still fails.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    std::optional<std::string> inlineValue;
    // Splits at the first equals sign only: --report=a=b.csv gives the flag --report and the value
    // a=b.csv.
    if (size_t eq = flag.find('='); flag.starts_with("--") && eq != std::string::npos) {
      inlineValue = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
    }
    auto value = [&](std::string& v) {
      if (inlineValue) {
        v = *inlineValue;
      } else if (i + 1 < args.size()) {
        // Moving i here makes the loop skip the word just used as a value.
        v = args[++i];
      } else {
        error = flag + " needs a value";
        return false;
      }
      // An empty value must fail, since the checks after the loop read an empty string as a flag
      // not given.
      if (v.empty()) {
        error = flag + " needs a value";
        return false;
      }
      return true;
    };
    // The positive switch refuses zero: --seed 0 is valid, --frames 0 is not.
    auto number = [&](std::optional<uint64_t>& target, bool positive) {
      std::string v;
      if (!value(v)) return false;
      uint64_t n = 0;
      if (!ParseUnsigned(v, n) || (positive && n == 0)) {
        error = flag + " expects a " + (positive ? "positive " : "") + "whole number, got '" + v + "'";
        return false;
      }
      target = n;
      return true;
    };
    auto noValue = [&]() {
      if (inlineValue) {
        error = flag + " takes no value";
        return false;
      }
      return true;
    };

    if (flag == "--help" || flag == "-h") {
      if (!noValue()) return false;
      out.help = true;
    } else if (flag == "--headless") {
      if (!noValue()) return false;
      out.headless = true;
    } else if (flag == "--frames") {
      if (!number(out.frames, true)) return false;
    } else if (flag == "--seed") {
      if (!number(out.seed, false)) return false;
    } else if (flag == "--screenshot") {
      if (!value(out.screenshot)) return false;
    } else if (flag == "--data-dir") {
      if (!value(out.dataDir)) return false;
    } else if (flag == "--assets") {
      if (!value(out.assets)) return false;
    } else if (flag == "--size") {
      std::string v;
      if (!value(v)) return false;
      // For 800x600 the split gives 800 and 600; a second x would land in the height and fail its
      // digit check.
      size_t x = v.find('x');
      uint64_t w = 0, h = 0;
      if (x == std::string::npos || !ParseUnsigned(v.substr(0, x), w) || !ParseUnsigned(v.substr(x + 1), h) || w < 160 ||
          h < 90 || w > 8192 || h > 8192) {
        error = "--size expects WIDTHxHEIGHT in pixels (160x90 to 8192x8192), got '" + v + "'";
        return false;
      }
      out.windowWidth = int(w);
      out.windowHeight = int(h);
    } else if (flag == "--autopilot") {
      if (!noValue()) return false;
      out.autopilot = true;
    } else if (flag == "--simulate") {
      if (!noValue()) return false;
      out.simulate = true;
    } else if (flag == "--resume") {
      if (!noValue()) return false;
      out.resume = true;
    } else if (flag == "--waves") {
      // A local optional is needed because the helper fills an optional, while the waves field is
      // a plain number.
      std::optional<uint64_t> waves;
      if (!number(waves, true)) return false;
      if (*waves > 1000000) {
        error = "--waves expects at most 1000000";
        return false;
      }
      out.waves = *waves;
    } else if (flag == "--speed") {
      std::string v;
      if (!value(v)) return false;
      uint64_t n = 0;
      if (v == "max") {
        // Zero stands for unlimited speed, which is why a typed 0 is refused below.
        out.speed = 0;
      } else if (ParseUnsigned(v, n) && n > 0 && n <= 1000000) {
        out.speed = double(n);
      } else {
        error = "--speed expects max or a positive whole number, got '" + v + "'";
        return false;
      }
    } else if (flag == "--report") {
      if (!value(out.report)) return false;
    } else {
      // No value was fetched on this path, so args[i] is still the word as typed, including any
      // =value part.
      error = "unknown option '" + args[i] + "'";
      return false;
    }
  }
  // Comparing with the defaults after the loop lets --resume come before or after --simulate.
  const bool simulatorFlag = out.resume || !out.report.empty() || out.speed > 0;
  if (simulatorFlag && !out.simulate) {
    error = "--resume, --report and --speed belong to --simulate";
    return false;
  }
  if (out.simulate && out.autopilot) {
    error = "--simulate always plays by the autopilot; --autopilot is for the window";
    return false;
  }
  // This must run before a screenshot sets the default of one frame, while frames still shows only
  // what was typed.
  if (out.simulate && (out.frames || !out.screenshot.empty())) {
    error = "--simulate plays whole waves; it takes no --frames or --screenshot";
    return false;
  }
  if (out.simulate && out.dataDir.empty()) {
    error = "--simulate needs --data-dir DIR, so that a simulated campaign never touches your save";
    return false;
  }
  // A screenshot is of the last frame, so there has to be one.
  if (!out.screenshot.empty() && !out.frames) out.frames = 1;
  return true;
}

}  // namespace kestrow_app
