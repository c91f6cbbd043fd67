#pragma once
// The friends model of the signed-in player: the friends list and the pending incoming requests
// as the screens show them, the caches of the last reply, and the flags other features wait on.
// One instance for the whole process (FriendsModelsInstaller). Frame loop only.
//
// The collections and the caches share item objects; a person present in successive replies
// keeps the object first added. The collections are never cleared as a whole: items leave one
// by one, so the rows of the screens follow them.

#include <memory>
#include <tuple>
#include <vector>

#include "engine/reactive/reactive_collection.h"
#include "engine/reactive/reactive_property.h"
#include "friends/api/friend_item.h"

namespace friends {

using FriendPtr = std::shared_ptr<IFriendItem>;
using FriendList = std::vector<FriendPtr>;

// The first item of the list with the id, or null.
FriendPtr FindFriend(const std::vector<FriendPtr>& items, int id);

// The read-only face, for presenters and other features.
class IReactiveFriendsData {
 public:
  virtual ~IReactiveFriendsData() = default;
  virtual const engine::IReadOnlyReactiveCollection<FriendPtr>& Friends() const = 0;
  virtual const engine::IReadOnlyReactiveCollection<FriendPtr>& Requests() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<bool>& IsInviteFriendsButtonActive() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<bool>& IsFriendsActive() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<bool>& IsRequestsActive() const = 0;
  // True from the moment the lists are asked for until a reply has been read.
  virtual const engine::IReadOnlyReactiveProperty<bool>& IsRequestingFriendList() const = 0;
};

// The writable face, for the commands.
class IFriendsData {
 public:
  virtual ~IFriendsData() = default;
  virtual engine::ReactiveCollection<FriendPtr>& FriendsList() = 0;
  virtual engine::ReactiveCollection<FriendPtr>& RequestsList() = 0;
  // The friends and the requests of the last reply, in reply order.
  virtual FriendList& FriendsCache() = 0;
  virtual FriendList& RequestsCache() = 0;
  virtual void SetIsInviteFriendsButtonActive(bool value) = 0;
  virtual void SetIsFriendsActive(bool value) = 0;
  virtual void SetIsRequestsActive(bool value) = 0;
  virtual bool GetIsRequestingFriendList() const = 0;
  virtual void SetIsRequestingFriendList(bool value) = 0;
  // The friend chosen for removal, waiting for the player's confirmation; null at start.
  virtual FriendPtr RemovableFriend() const = 0;
  virtual void SetRemovableFriend(FriendPtr item) = 0;
};

class FriendsData final : public IFriendsData, public IReactiveFriendsData {
 public:
  using Interfaces = std::tuple<IFriendsData, IReactiveFriendsData>;

  const engine::IReadOnlyReactiveCollection<FriendPtr>& Friends() const override {
    return friends_;
  }
  const engine::IReadOnlyReactiveCollection<FriendPtr>& Requests() const override {
    return requests_;
  }
  const engine::IReadOnlyReactiveProperty<bool>& IsInviteFriendsButtonActive() const override {
    return invite_button_active_;
  }
  const engine::IReadOnlyReactiveProperty<bool>& IsFriendsActive() const override {
    return friends_active_;
  }
  const engine::IReadOnlyReactiveProperty<bool>& IsRequestsActive() const override {
    return requests_active_;
  }
  const engine::IReadOnlyReactiveProperty<bool>& IsRequestingFriendList() const override {
    return requesting_;
  }

  engine::ReactiveCollection<FriendPtr>& FriendsList() override { return friends_; }
  engine::ReactiveCollection<FriendPtr>& RequestsList() override { return requests_; }
  FriendList& FriendsCache() override { return friends_cache_; }
  FriendList& RequestsCache() override { return requests_cache_; }
  void SetIsInviteFriendsButtonActive(bool value) override { invite_button_active_.Set(value); }
  void SetIsFriendsActive(bool value) override { friends_active_.Set(value); }
  void SetIsRequestsActive(bool value) override { requests_active_.Set(value); }
  bool GetIsRequestingFriendList() const override { return requesting_.Get(); }
  void SetIsRequestingFriendList(bool value) override { requesting_.Set(value); }
  FriendPtr RemovableFriend() const override { return removable_; }
  void SetRemovableFriend(FriendPtr item) override { removable_ = std::move(item); }

  // Recent opponents: a third list that nothing fills yet.
  engine::ReactiveCollection<FriendPtr>& Opponents() { return opponents_; }

 private:
  engine::ReactiveCollection<FriendPtr> friends_;
  engine::ReactiveCollection<FriendPtr> requests_;
  engine::ReactiveCollection<FriendPtr> opponents_;
  engine::ReactiveProperty<bool> invite_button_active_{false};
  engine::ReactiveProperty<bool> friends_active_{false};
  engine::ReactiveProperty<bool> requests_active_{false};
  engine::ReactiveProperty<bool> requesting_{false};
  FriendList friends_cache_;
  FriendList requests_cache_;
  FriendPtr removable_;
};

}  // namespace friends
