/*
 * Sends lines to stderr or to the innermost live capture, with the minimum level and the capture
 * pointer as shared state. A line meets the capture first; without echo it stops there, otherwise
 * it goes on to be printed.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
LogLevel g_minimum = LogLevel::Info;
LogCapture* g_capture = nullptr;
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void SetMinimumLogLevel(LogLevel level) { g_minimum = level; }

// While a capture is alive every level is wanted, because LogLine records before it compares with
// the minimum.
bool LogWanted(LogLevel level) { return g_capture || level >= g_minimum; }

namespace {
void Print(LogLevel level, std::string_view message) {
  // The precision bounds the read, since a string_view need not end in a zero byte.
  std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
}
}  // namespace

void LogLine(LogLevel level, std::string_view message) {
  if (g_capture) {
    g_capture->entries_.push_back({level, std::string(message)});
    if (!g_capture->echo_) return;
  }
  if (level >= g_minimum) Print(level, message);
}

void LogLineAlways(LogLevel level, std::string_view message) {
  if (g_capture) {
    g_capture->entries_.push_back({level, std::string(message)});
    if (!g_capture->echo_) return;
  }
  Print(level, message);
}

LogCapture::LogCapture(bool echo) : echo_(echo), previous_(g_capture) { g_capture = this; }
// Puts back the capture that was current at construction, so nested captures must end in the
// reverse of the order they began.
LogCapture::~LogCapture() { g_capture = previous_; }

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& e : entries_)
    if (e.message.find(fragment) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  for (const auto& e : entries_)
    if (e.level == level && e.message.find(fragment) != std::string::npos) return true;
  return false;
}

size_t LogCapture::Count(LogLevel level) const {
  size_t n = 0;
  for (const auto& e : entries_) n += e.level == level;
  return n;
}

}  // namespace engine
