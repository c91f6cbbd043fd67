#pragma once
// Where the engine layer's own warnings and errors go (a failed fire-and-forget task, a signal
// fired with nobody listening, a throwing cancellation callback).
//
// Any thread may call EngineLogWrite. By default lines go to the "engine" channel of the one
// log (engine/log.h), like every other line; tests may point the hook elsewhere.

#include <string_view>

namespace engine {

enum class EngineLogSeverity { kWarning, kError };

using EngineLogHook = void (*)(EngineLogSeverity severity, std::string_view message);

// Replaces the hook; nullptr restores the default. Returns the previous hook.
EngineLogHook SetEngineLogHook(EngineLogHook hook);

// Writes one line through the current hook.
void EngineLogWrite(EngineLogSeverity severity, std::string_view message);

}  // namespace engine
