#include "wire/connection/wait_for_connection_commands.h"

namespace core::connection {

engine::Task<void> WaitForConnectedNetworkStateCommand::Execute(engine::CancellationToken token) {
  co_await state_->StateObservable().First(
      [](const ConnectionInternalState& state) { return IsConnected(state); }, std::move(token));
}

engine::Task<void> WaitForConnectionCommand::Execute(ConnectionInternalState state,
                                                     engine::CancellationToken token) {
  co_await state_->StateObservable().First(
      [state](const ConnectionInternalState& value) { return value == state; }, std::move(token));
}

}  // namespace core::connection
