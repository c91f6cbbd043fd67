/*
 * Sends the friend operations to the server, pairing each operation code with the payload that
 * NetworkRequestFactory builds for it. The methods return nothing and touch no model: callers
 * update their lists themselves, and the reply to an import is handled separately by
 * HandleImportFriendsCommand.
 */
#include "friends/protocol/friends_requests.h"

#include "wire/messaging/network_codes.h"
#include "wire/messaging/network_request_factory.h"

namespace friends::protocol {

using core::MasterCode;
using core::NetworkRequestFactory;

void FriendsRequests::ImportFriends(int account_type, const std::vector<std::string>& imported) {
  sender_->OpCustomCommand(MasterCode::ImportFriends,
                           NetworkRequestFactory::ImportFriendsData(account_type, imported));
}

void FriendsRequests::AnswerRequest(int player_id, bool agree) {
  sender_->OpCustomCommand(MasterCode::ResponseFriendRequest,
                           NetworkRequestFactory::ResponseFriendRequestData(player_id, agree));
}

void FriendsRequests::RemoveFriend(int player_id) {
  sender_->OpCustomCommand(MasterCode::RemoveFriend,
                           NetworkRequestFactory::RemoveFriendData(player_id));
}

}  // namespace friends::protocol
