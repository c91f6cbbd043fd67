/*
 * Stores the server's friends reply in the model's caches and chains the update of the friends
 * behind it. A reply without a table or with unreadable content lowers the requesting flag and
 * throws before either cache is touched; UpdateFriendsCommand is chained for success only.
 */
#include "friends/protocol/handle_import_friends_command.h"

#include <stdexcept>
#include <variant>

#include "friends/protocol/friends_reply.h"
#include "wire/messaging/response_key.h"

namespace friends {
namespace {

FriendPtr ItemOf(const protocol::FriendEntry& entry) {
  auto item = std::make_shared<FriendItem>();
  item->SetId(entry.id);
  item->SetUsername(entry.username);
  item->SetAvatar(entry.avatar);
  item->SetLevel(entry.level);
  item->SetNew(entry.is_new);
  item->SetStatus(entry.status);
  item->SetRelationType(entry.relation);
  return item;
}

// Adds to what the cache already holds. ImportFriendsCommand empties both caches when it sends,
// which keeps the entries of two fetches from piling up.
void Append(FriendList& cache, const std::vector<protocol::FriendEntry>& entries) {
  for (const auto& entry : entries) cache.push_back(ItemOf(entry));
}

}  // namespace

HandleImportFriendsCommand::HandleImportFriendsCommand(
    std::shared_ptr<IFriendsData> data, std::shared_ptr<core::IResponseCache> responses)
    : core::HandleResponseCommand(std::move(responses), core::ResponseKey::ImportFriends()),
      data_(std::move(data)) {}

void HandleImportFriendsCommand::Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  // The fetch ends whatever the reply holds: the features waiting on it must not hang.
  if (!payload) {
    data_->SetIsRequestingFriendList(false);
    throw std::runtime_error("the friends reply carries no table");
  }
  auto read = protocol::ReadFriendsReply(*payload);
  if (auto* error = std::get_if<protocol::FriendsReplyError>(&read)) {
    data_->SetIsRequestingFriendList(false);
    throw std::runtime_error("the friends reply was refused: " + error->message);
  }
  const auto& reply = std::get<protocol::FriendsReply>(read);
  Append(data_->FriendsCache(), reply.friends);
  Append(data_->RequestsCache(), reply.requests);
  // Lowered only after both caches are filled, so whoever reacts to the flag finds them complete.
  data_->SetIsRequestingFriendList(false);
}

// The handle is copied into the base and not moved, because key_ is initialised after the base and
// still reads from it.
UpdateFriendsChain::UpdateFriendsChain(std::shared_ptr<HandleImportFriendsCommand> handle,
                                       std::shared_ptr<UpdateFriendsCommand> update)
    : core::CommandChain(handle), key_(handle->GetResponseKey()) {
  ThenOnSuccess(std::move(update));
}

}  // namespace friends
