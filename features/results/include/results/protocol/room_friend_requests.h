#pragma once
// Friend requests from the results over the room: room event 13 with {0: actor number}.
// Frame loop only.

#include <memory>

#include "engine/container.h"
#include "results/commands/results_commands.h"
#include "wire/messaging/sender.h"

namespace results::protocol {

class RoomFriendRequests final : public IFriendRequests {
 public:
  using Inject = engine::Inject<core::ISender>;
  explicit RoomFriendRequests(std::shared_ptr<core::ISender> sender) : sender_(std::move(sender)) {}
  void SendFriendRequest(int actor_number) override;

 private:
  std::shared_ptr<core::ISender> sender_;
};

}  // namespace results::protocol
