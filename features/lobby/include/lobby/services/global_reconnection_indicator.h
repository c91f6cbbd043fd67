#pragma once
// Shows the scene "Loader" while the connection is lost outside a game and outside the login,
// and removes it when the connection is back or the login is shown. Frame loop only; listens
// from Initialize() to Dispose().

#include <memory>

#include "core/commands/execution_guard.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/startup/application_state.h"
#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"

namespace lobby {

class IGlobalReconnectionIndicator {
 public:
  virtual ~IGlobalReconnectionIndicator() = default;
};

class GlobalReconnectionIndicator final : public IGlobalReconnectionIndicator,
                                          public engine::IInitializable,
                                          public engine::IDisposable {
 public:
  using Interfaces = std::tuple<IGlobalReconnectionIndicator>;
  using Inject = engine::Inject<engine::SignalBus, core::SceneTransitionController,
                                core::IContextManger, core::ApplicationState>;
  GlobalReconnectionIndicator(std::shared_ptr<engine::SignalBus> signal_bus,
                              std::shared_ptr<core::SceneTransitionController> scenes,
                              std::shared_ptr<core::IContextManger> contexts,
                              std::shared_ptr<core::ApplicationState> state)
      : signal_bus_(std::move(signal_bus)),
        scenes_(std::move(scenes)),
        contexts_(std::move(contexts)),
        state_(std::move(state)) {}

  void Initialize() override;
  void Dispose() override { subscriptions_.Clear(); }

 private:
  void OnLostConnection();

  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<core::IContextManger> contexts_;
  std::shared_ptr<core::ApplicationState> state_;
  engine::CompositeDisposable subscriptions_;
};

}  // namespace lobby
