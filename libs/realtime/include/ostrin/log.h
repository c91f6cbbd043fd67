#pragma once
// The real-time library's log front. The library may use nothing of the engine, so the app
// plugs the engine's log in through SetLogSink; until then lines go to standard error.
//
// Any thread: Log() may be called from the frame loop, the connect, receive and keep-alive
// threads at once. The sink must therefore be thread-safe itself; it is swapped atomically.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace ostrin {

enum class LogLevel { Info, Warning, Error, Exception };

using LogSink = std::function<void(LogLevel level, std::string_view line)>;

// Replaces the sink; an empty function restores the standard-error default. Any thread.
void SetLogSink(LogSink sink);

// Writes one line through the current sink; a line longer than kMaxLogLine is clipped (a line
// that quotes an outside value in full must not fill the log). Never throws. Any thread.
void Log(LogLevel level, std::string_view line);

inline constexpr std::size_t kMaxLogLine = 2000;

// An outside value as a log line may quote it: up to limit bytes (never cutting a UTF-8
// sequence), then "... (N bytes)" with the whole length when it was longer. Any thread.
std::string ClipForLog(std::string_view text, std::size_t limit = 200);

}  // namespace ostrin
