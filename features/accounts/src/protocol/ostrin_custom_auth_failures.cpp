/*
 * Subscribes handlers to the client's custom authentication failures.
 */
#include "accounts/protocol/ostrin_custom_auth_failures.h"

namespace accounts::protocol {

engine::Disposable OstrinCustomAuthFailures::Subscribe(
    std::function<void(const std::string& debug_message)> handler) {
  auto& callbacks = client_.OnCustomAuthFailed();
  const ostrin::CallbackId id = callbacks.Add(std::move(handler));
  // The callback list is held by reference, so it must outlive the returned Disposable.
  return engine::Disposable([&callbacks, id] { callbacks.Remove(id); });
}

}  // namespace accounts::protocol
