#include "engine/task.h"

#include "engine/engine_log_hook.h"

namespace engine::detail {

void LogTaskFailure(const std::string& what, const std::exception_ptr& error) {
  std::string reason = "an unknown error";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    reason = e.what();
  } catch (...) {
  }
  EngineLogWrite(EngineLogSeverity::kError, what + " failed: " + reason);
}

}  // namespace engine::detail
