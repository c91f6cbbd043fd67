/*
 * Sends engine log lines through one atomically replaceable hook; setting null restores the
 * default writer, so the hook can be called without a null check.
 */
#include "engine/engine_log_hook.h"

#include <atomic>

#include "engine/log.h"

namespace engine {
namespace {

std::atomic<EngineLogHook> g_hook{&WriteEngineLogLine};

}  // namespace

EngineLogHook SetEngineLogHook(EngineLogHook hook) {
  return g_hook.exchange(hook != nullptr ? hook : &WriteEngineLogLine);
}

void EngineLogWrite(EngineLogSeverity severity, std::string_view message) {
  g_hook.load()(severity, message);
}

}  // namespace engine
