#pragma once
// The development console: one channel (stderr) with levels. Players never see it;
// tests capture it with LogCapture to assert on the lines a fault writes.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

// Writes one line. Lines below the minimum level are dropped.
void LogLine(LogLevel level, std::string_view message);
void SetMinimumLogLevel(LogLevel level);

template <typename... Args>
std::string Concat(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

// Whether a line of this level would be written or captured: the helpers below skip building
// lines nobody reads (some are written on hot paths, every frame).
bool LogWanted(LogLevel level);

template <typename... Args> void LogAt(LogLevel level, const Args&... args) {
  if (LogWanted(level)) LogLine(level, Concat(args...));
}
template <typename... Args> void LogDebug(const Args&... args) { LogAt(LogLevel::Debug, args...); }
template <typename... Args> void LogInfo(const Args&... args) { LogAt(LogLevel::Info, args...); }
template <typename... Args> void LogWarning(const Args&... args) { LogAt(LogLevel::Warning, args...); }
template <typename... Args> void LogError(const Args&... args) { LogAt(LogLevel::Error, args...); }

// Writes one line whatever the minimum level.
void LogLineAlways(LogLevel level, std::string_view message);
// A warning about the player's own files (a damaged save kept aside, the backup read instead):
// always written, so that even a quiet run (the simulator's) says when it set something of the
// player's aside.
template <typename... Args> void LogFileWarning(const Args&... args) {
  LogLineAlways(LogLevel::Warning, Concat(args...));
}

struct LogEntry {
  LogLevel level;
  std::string message;
};

// While alive, every line is recorded here (and not printed unless echo is set).
// Captures nest: the innermost one receives the lines.
class LogCapture {
 public:
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  size_t Count(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  friend void LogLine(LogLevel, std::string_view);
  friend void LogLineAlways(LogLevel, std::string_view);
  std::vector<LogEntry> entries_;
  bool echo_;
  LogCapture* previous_;
};

}  // namespace engine
