#pragma once
// Where the engine layer's own warnings and errors go (a failed fire-and-forget task, a signal
// fired with nobody listening, a throwing cancellation callback).
//
// Any thread may call EngineLogWrite; the hook itself is set once at start-up, before other
// threads run. By default lines go to stderr; the application points the hook at its log.

#include <string_view>

namespace engine {

enum class EngineLogSeverity { kWarning, kError };

using EngineLogHook = void (*)(EngineLogSeverity severity, std::string_view message);

// Replaces the hook; nullptr restores the stderr default. Returns the previous hook.
EngineLogHook SetEngineLogHook(EngineLogHook hook);

// Writes one line through the current hook.
void EngineLogWrite(EngineLogSeverity severity, std::string_view message);

}  // namespace engine
