/*
 * Carries the friends model through a fetch, an answer, a removal and an invitation. A fetch
 * raises the requesting flag, the import empties the caches and sends the request, and the update
 * merges the refilled caches into the shown lists once the flag is down. The other commands check
 * their item before they change, fire or send anything.
 */
#include "friends/commands/friends_commands.h"

#include <algorithm>

#include "core/feature_signals/friends_signals.h"
#include "friends/signals/friends_signals.h"

namespace friends {
namespace {

using core::ExecutionResult;
using core::FailureReason;

constexpr int kVkAccount = 2;
constexpr int kFacebookAccount = 3;

ExecutionResult Refused() {
  return ExecutionResult::Failure(FailureReason::Unspecified);
}

bool HasId(const FriendList& items, int id) {
  return FindFriend(items, id) != nullptr;
}

void EraseFirst(FriendList& items, const FriendPtr& item) {
  auto it = std::find(items.begin(), items.end(), item);
  if (it != items.end()) items.erase(it);
}

// Friends a challenge or an invitation may name.
bool IsInvitable(const IFriendItem& item) {
  return item.RelationType() == FriendRelationType::Friendship ||
         item.RelationType() == FriendRelationType::ImportedFriends;
}

}  // namespace

void MergeInto(engine::ReactiveCollection<FriendPtr>& shown, const FriendList& cache) {
  // Walking backwards keeps the indexes still to visit valid after a removal.
  for (std::size_t i = shown.Count(); i-- > 0;) {
    if (!HasId(cache, shown[i]->Id())) shown.RemoveAt(i);
  }
  for (const FriendPtr& incoming : cache) {
    // The lookup sees items added earlier in this loop, so a repeated id is added once: shown 5, 7
    // with cache 7, 9, 9 ends as 7, 9.
    if (FriendPtr listed = FindFriend(shown.Items(), incoming->Id())) {
      listed->SetStatus(incoming->Status());
    } else {
      shown.Add(incoming);
    }
  }
}

ExecutionResult GetUserFriendsCommand::Execute() {
  data_->SetIsRequestingFriendList(true);
  const int account = player_->AccType();
  if (account == kFacebookAccount || account == kVkAccount) {
    social_->GetUserFriends();
    return ExecutionResult::Success();
  }
  signal_bus_->Fire(core::GotUserFriendsSignal{});
  // The requesting flag is not lowered here despite the Failure, since the import still has a
  // reply to wait for.
  return Refused();
}

ExecutionResult ImportFriendsCommand::Execute() {
  // Replies are appended to the caches, so the old entries must go before a new request.
  data_->FriendsCache().clear();
  data_->RequestsCache().clear();
  requests_->ImportFriends(player_->AccType(), imported_);
  return ExecutionResult::Success();
}

ExecutionResult UpdateFriendsCommand::Execute() {
  // Merging while the caches are still empty from the import would remove every shown row.
  if (data_->GetIsRequestingFriendList()) return Refused();
  data_->SetIsFriendsActive(!data_->FriendsCache().empty());
  data_->SetIsRequestsActive(!data_->RequestsCache().empty());
  MergeInto(data_->FriendsList(), data_->FriendsCache());
  MergeInto(data_->RequestsList(), data_->RequestsCache());
  return ExecutionResult::Success();
}

ExecutionResult AcceptRequestCommand::Execute() {
  FriendPtr item = FindFriend(data_->RequestsList().Items(), player_id_);
  if (!item || item->RelationType() != FriendRelationType::FriendRequest) return Refused();
  data_->RequestsList().Remove(item);
  EraseFirst(data_->RequestsCache(), item);
  if (agree_) {
    // Set before the Add, so whoever reacts to the new friend already reads Friendship.
    item->SetRelationType(FriendRelationType::Friendship);
    data_->FriendsList().Add(item);
    data_->FriendsCache().push_back(item);
    data_->SetIsFriendsActive(true);
  }
  // Answering the last listed request turns this flag off.
  data_->SetIsRequestsActive(!data_->RequestsList().Empty());
  requests_->AnswerRequest(player_id_, agree_);
  return ExecutionResult::Success();
}

ExecutionResult PrepareRemoveFriendCommand::Execute() {
  FriendPtr item = FindFriend(data_->FriendsList().Items(), player_id_);
  if (!item || item->RelationType() != FriendRelationType::Friendship) return Refused();
  data_->SetRemovableFriend(item);
  signal_bus_->Fire(core::RemoveFriendConfigurationSignal{item->Username().value_or("")});
  return ExecutionResult::Success();
}

ExecutionResult RemoveFriendCommand::Execute() {
  FriendPtr item = data_->RemovableFriend();
  // The choice is not cleared after a removal; the result of Remove is what stops a second
  // confirmation from sending again.
  if (!item || !data_->FriendsList().Remove(item)) return Refused();
  EraseFirst(data_->FriendsCache(), item);
  data_->SetIsFriendsActive(!data_->FriendsList().Empty());
  requests_->RemoveFriend(item->Id());
  return ExecutionResult::Success();
}

ExecutionResult PrepareInviteFriendCommand::Execute() {
  FriendPtr item = FindFriend(data_->FriendsList().Items(), player_id_);
  // The null test comes first because IsInvitable takes a reference.
  if (!item || !IsInvitable(*item)) return Refused();
  signal_bus_->Fire(CloseInviteFriendPopupSignal{});
  signal_bus_->Fire(core::InviteFriendSignal{item->Id(), item->Avatar().value_or(""),
                                             item->Username().value_or(""), item->Level()});
  return ExecutionResult::Success();
}

}  // namespace friends
