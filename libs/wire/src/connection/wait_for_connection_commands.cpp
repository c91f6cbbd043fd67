#include "wire/connection/wait_for_connection_commands.h"

#include <functional>

namespace core::connection {

// The observable, the predicate and the task are named locals: GCC 12 may destroy a temporary
// made inside a co_await expression twice.

engine::Task<void> WaitForConnectedNetworkStateCommand::Execute(engine::CancellationToken token) {
  auto states = state_->StateObservable();
  std::function<bool(const ConnectionInternalState&)> connected =
      [](const ConnectionInternalState& state) { return IsConnected(state); };
  auto wait = states.First(std::move(connected), std::move(token));
  co_await std::move(wait);
}

engine::Task<void> WaitForConnectionCommand::Execute(ConnectionInternalState state,
                                                     engine::CancellationToken token) {
  auto states = state_->StateObservable();
  std::function<bool(const ConnectionInternalState&)> reached =
      [state](const ConnectionInternalState& value) { return value == state; };
  auto wait = states.First(std::move(reached), std::move(token));
  co_await std::move(wait);
}

}  // namespace core::connection
