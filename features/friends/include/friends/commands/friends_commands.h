#pragma once
// The friends commands: the fetch of the lists (ask the social network, send operation 41,
// merge the reply), the answer to a request, the removal after confirmation, and the invitation
// of a friend into the private game being set up. Every command runs in any context; a lookup
// takes the first item with the id, and a missing item or one of the wrong relation ends the
// command with Failure(Unspecified), changing and sending nothing. Frame loop only.

#include <memory>
#include <string>
#include <vector>

#include "core/commands/runnable_command.h"
#include "core/models/player_global_data.h"
#include "engine/container.h"
#include "engine/signal_bus.h"
#include "friends/api/friends_data.h"
#include "friends/commands/friends_services.h"

namespace friends {

// Merges a reply's cache into a shown collection: from the back, every item whose id the cache
// lacks is removed; then, in cache order, a listed id takes the cache item's status (the first
// listed item keeps its object and place), and a new one is appended.
void MergeInto(engine::ReactiveCollection<FriendPtr>& shown, const FriendList& cache);

class AnyContextCommand : public core::RunnableCommand {
 public:
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
};

// Starts a fetch: raises IsRequestingFriendList, then asks the social network of a VK or
// Facebook account for the friend ids (Success); any other account, guests included, gets the
// empty list at once through GotUserFriendsSignal (Failure, but the import still goes out).
class GetUserFriendsCommand final : public AnyContextCommand {
 public:
  using Inject =
      engine::Inject<IFriendsData, core::IPlayerGlobalData, IUserFriendsSource, engine::SignalBus>;
  GetUserFriendsCommand(std::shared_ptr<IFriendsData> data,
                        std::shared_ptr<core::IPlayerGlobalData> player,
                        std::shared_ptr<IUserFriendsSource> social,
                        std::shared_ptr<engine::SignalBus> signal_bus)
      : data_(std::move(data)),
        player_(std::move(player)),
        social_(std::move(social)),
        signal_bus_(std::move(signal_bus)) {}
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IFriendsData> data_;
  std::shared_ptr<core::IPlayerGlobalData> player_;
  std::shared_ptr<IUserFriendsSource> social_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
};

// Empties the caches and sends operation 41 with the account type and the imported ids; the
// shown lists keep their items until the reply is merged.
class ImportFriendsCommand final : public AnyContextCommand {
 public:
  using Inject = engine::Inject<IFriendsData, core::IPlayerGlobalData, IFriendsRequests>;
  ImportFriendsCommand(std::shared_ptr<IFriendsData> data,
                       std::shared_ptr<core::IPlayerGlobalData> player,
                       std::shared_ptr<IFriendsRequests> requests)
      : data_(std::move(data)), player_(std::move(player)), requests_(std::move(requests)) {}
  void SetImportedFriends(std::vector<std::string> ids) { imported_ = std::move(ids); }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IFriendsData> data_;
  std::shared_ptr<core::IPlayerGlobalData> player_;
  std::shared_ptr<IFriendsRequests> requests_;
  std::vector<std::string> imported_;
};

// Merges the caches into the shown lists and sets the two flags from the caches; refused
// (Failure) while a fetch is still waiting for its reply.
class UpdateFriendsCommand final : public AnyContextCommand {
 public:
  using Inject = engine::Inject<IFriendsData>;
  explicit UpdateFriendsCommand(std::shared_ptr<IFriendsData> data) : data_(std::move(data)) {}
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IFriendsData> data_;
};

// Accepts (the person moves to the end of the friends) or declines a pending request, then
// sends operation 42. Only a FriendRequest item of the requests list is answered.
class AcceptRequestCommand final : public AnyContextCommand {
 public:
  using Inject = engine::Inject<IFriendsData, IFriendsRequests>;
  AcceptRequestCommand(std::shared_ptr<IFriendsData> data,
                       std::shared_ptr<IFriendsRequests> requests)
      : data_(std::move(data)), requests_(std::move(requests)) {}
  void SetArguments(int player_id, bool agree) {
    player_id_ = player_id;
    agree_ = agree;
  }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IFriendsData> data_;
  std::shared_ptr<IFriendsRequests> requests_;
  int player_id_ = 0;
  bool agree_ = false;
};

// Chooses a Friendship friend for removal and asks the player to confirm
// (RemoveFriendConfigurationSignal with the name); sends nothing.
class PrepareRemoveFriendCommand final : public AnyContextCommand {
 public:
  using Inject = engine::Inject<IFriendsData, engine::SignalBus>;
  PrepareRemoveFriendCommand(std::shared_ptr<IFriendsData> data,
                             std::shared_ptr<engine::SignalBus> signal_bus)
      : data_(std::move(data)), signal_bus_(std::move(signal_bus)) {}
  void SetPlayerId(int player_id) { player_id_ = player_id; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IFriendsData> data_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
  int player_id_ = 0;
};

// The confirmed removal: the chosen friend leaves the friends list and operation 43 goes out.
// Refused when nothing was chosen, or when the chosen friend is no longer listed (a second
// confirmation, or a fetch that dropped him meanwhile).
class RemoveFriendCommand final : public AnyContextCommand {
 public:
  using Inject = engine::Inject<IFriendsData, IFriendsRequests>;
  RemoveFriendCommand(std::shared_ptr<IFriendsData> data,
                      std::shared_ptr<IFriendsRequests> requests)
      : data_(std::move(data)), requests_(std::move(requests)) {}
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IFriendsData> data_;
  std::shared_ptr<IFriendsRequests> requests_;
};

// The invite popup's invite button: closes the popup and hands the friend (Friendship or
// ImportedFriends) to the private search with InviteFriendSignal.
class PrepareInviteFriendCommand final : public AnyContextCommand {
 public:
  using Inject = engine::Inject<IFriendsData, engine::SignalBus>;
  PrepareInviteFriendCommand(std::shared_ptr<IFriendsData> data,
                             std::shared_ptr<engine::SignalBus> signal_bus)
      : data_(std::move(data)), signal_bus_(std::move(signal_bus)) {}
  void SetPlayerId(int player_id) { player_id_ = player_id; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IFriendsData> data_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
  int player_id_ = 0;
};

}  // namespace friends
