#pragma once
// Operations 41 (the lists), 42 (the answer to a request) and 43 (a removal) over the sender,
// with the byte-keyed payloads of the request factory. Frame loop only.

#include <memory>
#include <string>
#include <vector>

#include "engine/container.h"
#include "friends/commands/friends_services.h"
#include "wire/messaging/sender.h"

namespace friends::protocol {

class FriendsRequests final : public IFriendsRequests {
 public:
  using Inject = engine::Inject<core::ISender>;
  explicit FriendsRequests(std::shared_ptr<core::ISender> sender) : sender_(std::move(sender)) {}
  void ImportFriends(int account_type, const std::vector<std::string>& imported) override;
  void AnswerRequest(int player_id, bool agree) override;
  void RemoveFriend(int player_id) override;

 private:
  std::shared_ptr<core::ISender> sender_;
};

}  // namespace friends::protocol
