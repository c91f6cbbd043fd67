#pragma once
// What the connection manager asks of the rest of the application: whether a match is being
// played and which screens are shown. The composition root binds them over the application
// state and the scene transition controller; tests use fakes. Disconnects are counted
// through core::IAnalyticEvents. Frame loop only.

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

}  // namespace core::connection
