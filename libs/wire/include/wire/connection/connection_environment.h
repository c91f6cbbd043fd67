#pragma once
// What the connection manager asks of the rest of the application: whether a match is being
// played, which screens are shown, and where disconnects are counted. The composition root
// binds them over the application state, the scene transition controller and the analytics
// aggregator; tests use fakes. Frame loop only.

#include <string_view>

namespace core::connection {

class IGameRunningState {
 public:
  virtual ~IGameRunningState() = default;
  // A match is being played (the table runs its own reconnection then).
  virtual bool IsGameRunning() const = 0;
};

// The scene moves the loss handler makes.
class IConnectionLossScenes {
 public:
  virtual ~IConnectionLossScenes() = default;
  virtual bool IsActive(std::string_view scene_name) const = 0;
  virtual void DeactivateAllActiveScenes() = 0;
  virtual void LoadAndActivate(std::string_view scene_name) = 0;
};

// The two analytics events of a lost connection ("in_game_disconnect" and
// "out_of_game_disconnect"). Never fails towards the caller.
class IDisconnectAnalytics {
 public:
  virtual ~IDisconnectAnalytics() = default;
  virtual void InGameDisconnect() = 0;
  virtual void OutOfGameDisconnect() = 0;
};

}  // namespace core::connection
