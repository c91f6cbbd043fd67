#pragma once
// The connection manager's disconnect events, written to the log until the client has an
// analytics service to send them to. Frame loop.

#include "wire/connection/connection_environment.h"

namespace app::root {

class LogDisconnectAnalytics final : public core::connection::IDisconnectAnalytics {
 public:
  // The event names as the analytics service will receive them.
  static constexpr const char* kInGameDisconnect = "in_game_disconnect";
  static constexpr const char* kOutOfGameDisconnect = "out_of_game_disconnect";

  void InGameDisconnect() override;
  void OutOfGameDisconnect() override;
};

}  // namespace app::root
