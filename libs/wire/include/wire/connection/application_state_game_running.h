#pragma once
// The connection manager's view of a running match, over the process-wide application state.
// Frame loop only.

#include <memory>

#include "core/startup/application_state.h"
#include "engine/container.h"
#include "wire/connection/connection_environment.h"

namespace core::connection {

class ApplicationStateGameRunning final : public IGameRunningState {
 public:
  using Inject = engine::Inject<ApplicationState>;
  explicit ApplicationStateGameRunning(std::shared_ptr<ApplicationState> state)
      : state_(std::move(state)) {}

  bool IsGameRunning() const override { return state_->IsGameRunning(); }

 private:
  std::shared_ptr<ApplicationState> state_;
};

}  // namespace core::connection
