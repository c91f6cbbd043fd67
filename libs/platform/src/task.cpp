/*
 * Keeps one process-wide map from object addresses to cancellation tokens, and logs failed tasks.
 * An object has to be unregistered before its address is reused, or a lookup for the new object
 * would find the old token.
 */
#include "engine/task.h"

#include <unordered_map>

#include "engine/engine_log_hook.h"

namespace engine::detail {
namespace {

std::unordered_map<const void*, CancellationToken>& ObjectScopes() {
  static std::unordered_map<const void*, CancellationToken> scopes;
  return scopes;
}

}  // namespace

void RegisterObjectScope(const void* object, CancellationToken scope) {
  // Registering the same address again replaces its token.
  if (object != nullptr) ObjectScopes()[object] = std::move(scope);
}

void UnregisterObjectScope(const void* object) {
  ObjectScopes().erase(object);
}

CancellationToken ObjectScope(const void* object) {
  auto& scopes = ObjectScopes();
  const auto it = scopes.find(object);
  // An unregistered object gets a default-constructed token, not an error.
  return it == scopes.end() ? CancellationToken{} : it->second;
}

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
