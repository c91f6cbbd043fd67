#pragma once
// The real-time client's "custom authentication failed" callback, with the server's refusal
// text, as the login screen listens to it. The app implements it over the process-wide client.
// Frame loop only.

#include <functional>
#include <string>

#include "engine/disposable.h"

namespace accounts {

class ICustomAuthFailures {
 public:
  virtual ~ICustomAuthFailures() = default;
  // The subscription lasts until the handle is disposed.
  [[nodiscard]] virtual engine::Disposable Subscribe(
      std::function<void(const std::string& debug_message)> handler) = 0;
};

}  // namespace accounts
