#pragma once
// Awaiting the connection manager's internal state. Frame loop only.
//
// Both complete at once when the current state already satisfies them (the state stream
// delivers its current value on subscription) and end as cancelled with the token.

#include <memory>

#include "core/commands/next_commands.h"
#include "engine/container.h"
#include "wire/connection/network_state_adapter.h"

namespace core::connection {

// Completes with the first connected state (InLobby, InRoom or OnMaster).
class WaitForConnectedNetworkStateCommand final : public next::IActionCommandAsync<> {
 public:
  using Inject = engine::Inject<INetworkStateAdapter>;
  explicit WaitForConnectedNetworkStateCommand(std::shared_ptr<INetworkStateAdapter> state)
      : state_(std::move(state)) {}

  engine::Task<void> Execute(engine::CancellationToken token) override;

 private:
  std::shared_ptr<INetworkStateAdapter> state_;
};

// Completes with the first state equal to the one asked for.
class WaitForConnectionCommand final : public next::IActionCommandAsync<ConnectionInternalState> {
 public:
  using Inject = engine::Inject<INetworkStateAdapter>;
  explicit WaitForConnectionCommand(std::shared_ptr<INetworkStateAdapter> state)
      : state_(std::move(state)) {}

  engine::Task<void> Execute(ConnectionInternalState state,
                             engine::CancellationToken token) override;

 private:
  std::shared_ptr<INetworkStateAdapter> state_;
};

}  // namespace core::connection
