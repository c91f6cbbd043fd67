/*
 * Writes time-stamped lines to stderr for messages at or below a process-wide level, which starts
 * at warning. Log tests the level first, formats the time and then writes under a mutex;
 * ParseLogLevel and the output both take their names from LevelName, so the two cannot drift
 * apart.
 */
#include "stand_in/log.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace stand_in {
namespace {

std::atomic<int> g_level{static_cast<int>(LogLevel::kWarning)};
std::mutex g_write_mutex;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::kError:
      return "error";
    case LogLevel::kWarning:
      return "warning";
    case LogLevel::kInfo:
      return "info";
    case LogLevel::kDebug:
      return "debug";
    case LogLevel::kTrace:
      return "trace";
  }
  return "?";
}

}  // namespace

void SetLogLevel(LogLevel level) {
  g_level.store(static_cast<int>(level));
}

LogLevel GetLogLevel() {
  return static_cast<LogLevel>(g_level.load());
}

bool LogEnabled(LogLevel level) {
  return static_cast<int>(level) <= g_level.load();
}

std::optional<LogLevel> ParseLogLevel(std::string_view text) {
  for (LogLevel level : {LogLevel::kError, LogLevel::kWarning, LogLevel::kInfo, LogLevel::kDebug,
                         LogLevel::kTrace}) {
    // The match is exact: "info" is found, "Info" gives no level.
    if (text == LevelName(level)) return level;
  }
  return std::nullopt;
}

void Log(LogLevel level, std::string_view channel, std::string_view text) {
  if (!LogEnabled(level)) return;
  const auto now = std::chrono::system_clock::now();
  // The part within the second: 1234567 ms since the epoch gives 567.
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm parts{};
  localtime_r(&seconds, &parts);
  char stamp[16];
  std::strftime(stamp, sizeof stamp, "%H:%M:%S", &parts);
  std::lock_guard lock(g_write_mutex);
  // A string_view need not end in a null byte, so its length is passed as the precision.
  std::fprintf(stderr, "%s.%03d stand-in %s [%.*s] %.*s\n", stamp, static_cast<int>(millis),
               LevelName(level), static_cast<int>(channel.size()), channel.data(),
               static_cast<int>(text.size()), text.data());
}

std::string MaskSecret(std::string_view secret) {
  if (secret.empty()) return "";
  // "abcdef" becomes "ab***", so the length does not show.
  return std::string(secret.substr(0, 2)) + "***";
}

}  // namespace stand_in
