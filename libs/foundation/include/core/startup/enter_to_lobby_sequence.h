#pragma once
// Starts the lobby's entry sequence: fires the one EnterToLobbySignal it holds, the same
// object on every entry. Frame loop only.

#include <memory>

#include "core/feature_signals/navigation_signals.h"
#include "engine/container.h"
#include "engine/signal_bus.h"

namespace core {

class EnterToLobbySequence {
 public:
  using Inject = engine::Inject<engine::SignalBus>;
  explicit EnterToLobbySequence(std::shared_ptr<engine::SignalBus> signal_bus)
      : signal_bus_(std::move(signal_bus)) {}

  void Enter() { signal_bus_->Fire(signal_); }

 private:
  std::shared_ptr<engine::SignalBus> signal_bus_;
  EnterToLobbySignal signal_;
};

}  // namespace core
