#pragma once
// Awaits the next message of one key. Frame loop only.
//
// Execute() completes at the first firing of the key after the call; a message that arrived
// before does not count (the cache is not read: the caller reads the payload from it). The
// listener exists only while a wait is pending: it is removed at the first firing or when the
// token is cancelled, which ends the task as cancelled. Callers bound the wait with a time-out
// of their own (engine::WithTimeout). The object can be awaited again after a wait ends.

#include <memory>

#include "core/commands/next_commands.h"
#include "wire/messaging/response_cache.h"
#include "wire/messaging/response_key.h"

namespace core {

class WaitForNetworkEvent final : public next::IActionCommandAsync<> {
 public:
  WaitForNetworkEvent(std::shared_ptr<INetworkEventsHub> network_events, ResponseKey response_key)
      : network_events_(std::move(network_events)), response_key_(response_key) {}

  engine::Task<void> Execute(engine::CancellationToken token) override;

 private:
  std::shared_ptr<INetworkEventsHub> network_events_;
  ResponseKey response_key_;
};

}  // namespace core
