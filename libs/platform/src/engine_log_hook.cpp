#include "engine/engine_log_hook.h"

#include <atomic>
#include <cstdio>

namespace engine {
namespace {

void WriteToStderr(EngineLogSeverity severity, std::string_view message) {
  const char* level = severity == EngineLogSeverity::kError ? "error" : "warning";
  std::fprintf(stderr, "[engine] %s: %.*s\n", level, static_cast<int>(message.size()),
               message.data());
}

std::atomic<EngineLogHook> g_hook{&WriteToStderr};

}  // namespace

EngineLogHook SetEngineLogHook(EngineLogHook hook) {
  return g_hook.exchange(hook != nullptr ? hook : &WriteToStderr);
}

void EngineLogWrite(EngineLogSeverity severity, std::string_view message) {
  g_hook.load()(severity, message);
}

}  // namespace engine
