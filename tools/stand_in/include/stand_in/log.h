#pragma once
// The stand-in's own small logger: one line per record on stderr.
//
// Any thread. Lines are written whole under one lock; the level is a process-wide setting
// (the executable's --log-level, tests usually keep the default, warnings and errors).

#include <optional>
#include <string>
#include <string_view>

namespace stand_in {

enum class LogLevel { kError = 0, kWarning = 1, kInfo = 2, kDebug = 3, kTrace = 4 };

// Any thread.
void SetLogLevel(LogLevel level);
LogLevel GetLogLevel();
bool LogEnabled(LogLevel level);

// Parses "error", "warning", "info", "debug", "trace".
std::optional<LogLevel> ParseLogLevel(std::string_view text);

// Writes "stand-in <level> [<channel>] <text>" when the level is enabled. Any thread.
void Log(LogLevel level, std::string_view channel, std::string_view text);

inline void LogError(std::string_view channel, std::string_view text) {
  Log(LogLevel::kError, channel, text);
}
inline void LogWarning(std::string_view channel, std::string_view text) {
  Log(LogLevel::kWarning, channel, text);
}
inline void LogInfo(std::string_view channel, std::string_view text) {
  Log(LogLevel::kInfo, channel, text);
}
inline void LogDebug(std::string_view channel, std::string_view text) {
  Log(LogLevel::kDebug, channel, text);
}

// Shows at most the first two characters of a secret ("ab***"), so logs never carry it.
std::string MaskSecret(std::string_view secret);

}  // namespace stand_in
