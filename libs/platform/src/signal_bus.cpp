/*
 * Writes signal warnings and handler errors to the engine log, and shuts a bus down. Dispose first
 * deactivates the handlers that are still alive and collects their completions, then runs these
 * once the bus state is cleared.
 */
#include "engine/signal_bus.h"

#include "engine/engine_log_hook.h"

namespace engine {
namespace detail {

void LogSignalWarning(const std::string& message) {
  EngineLogWrite(EngineLogSeverity::kWarning, message);
}

void LogSignalHandlerError(const std::string& signal_name, const std::exception_ptr& error) {
  std::string reason = "a non-exception";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    reason = e.what();
  } catch (...) {
  }
  EngineLogWrite(EngineLogSeverity::kError,
                 "A handler of signal '" + signal_name + "' threw: " + reason);
}

}  // namespace detail

void SignalBus::Dispose() {
  if (state_->disposed) return;
  state_->disposed = true;
  auto handlers = std::move(state_->subscribed_here);
  state_->subscribed_here.clear();
  std::vector<std::function<void()>> completions;
  for (auto& weak : handlers) {
    auto handler = weak.lock();
    if (!handler || !handler->active) continue;
    handler->active = false;
    if (handler->on_bus_disposed) completions.push_back(std::move(handler->on_bus_disposed));
  }
  state_->declarations.clear();
  // Run last, so that a completion which calls back into the bus finds it disposed and the
  // collected handlers inactive.
  for (auto& complete : completions) complete();
}

}  // namespace engine
