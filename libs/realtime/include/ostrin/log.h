#pragma once
// The real-time library's log front. The library may use nothing of the engine, so the app
// plugs the engine's log in through SetLogSink; until then lines go to standard error.
//
// Any thread: Log() may be called from the frame loop, the connect, receive and keep-alive
// threads at once. The sink must therefore be thread-safe itself; it is swapped atomically.

#include <functional>
#include <string_view>

namespace ostrin {

enum class LogLevel { Info, Warning, Error, Exception };

using LogSink = std::function<void(LogLevel level, std::string_view line)>;

// Replaces the sink; an empty function restores the standard-error default. Any thread.
void SetLogSink(LogSink sink);

// Writes one line through the current sink. Never throws. Any thread.
void Log(LogLevel level, std::string_view line);

}  // namespace ostrin
