#pragma once
// One person of the friends lists as the server reports him, and the two enumerations the server
// sends with him (32-bit integers on the wire). Frame loop only.
//
// An item is shared: the collections of the friends model and the caches of the last reply hold
// the same object, and later replies refresh only its status, which notifies on each change.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/reactive/reactive_property.h"

namespace friends {

enum class FriendRelationType : std::int32_t {
  ImportedFriends = 0,  // found through the social network: challenged and invited, not removed
  FriendRequest = 1,    // an incoming request: accepted or declined
  Friendship = 2,       // a friend in the game: challenged, invited and removed
  RecentOpponent = 5,   // listed only
};

enum class FriendStatusType : std::int32_t { Offline = 0, Online = 1, Busy = 2 };

class IFriendItem {
 public:
  virtual ~IFriendItem() = default;

  virtual std::int32_t Id() const = 0;
  virtual void SetId(std::int32_t id) = 0;
  // Nothing when the server sent null.
  virtual const std::optional<std::string>& Username() const = 0;
  virtual void SetUsername(std::optional<std::string> username) = 0;
  virtual const std::optional<std::string>& Avatar() const = 0;
  virtual void SetAvatar(std::optional<std::string> avatar) = 0;
  virtual std::int32_t Level() const = 0;
  virtual void SetLevel(std::int32_t level) = 0;
  // Sent by the server; stored, never shown.
  virtual bool New() const = 0;
  virtual void SetNew(bool is_new) = 0;
  virtual FriendStatusType Status() const = 0;
  virtual void SetStatus(FriendStatusType status) = 0;
  virtual FriendRelationType RelationType() const = 0;
  virtual void SetRelationType(FriendRelationType relation) = 0;
  // The status, current value first; Offline until the server says otherwise.
  virtual const engine::IReadOnlyReactiveProperty<FriendStatusType>& StatusReactive() const = 0;
};

class FriendItem final : public IFriendItem {
 public:
  FriendItem() = default;

  std::int32_t Id() const override { return id_; }
  void SetId(std::int32_t id) override { id_ = id; }
  const std::optional<std::string>& Username() const override { return username_; }
  void SetUsername(std::optional<std::string> username) override {
    username_ = std::move(username);
  }
  const std::optional<std::string>& Avatar() const override { return avatar_; }
  void SetAvatar(std::optional<std::string> avatar) override { avatar_ = std::move(avatar); }
  std::int32_t Level() const override { return level_; }
  void SetLevel(std::int32_t level) override { level_ = level; }
  bool New() const override { return new_; }
  void SetNew(bool is_new) override { new_ = is_new; }
  FriendStatusType Status() const override { return status_.Get(); }
  void SetStatus(FriendStatusType status) override { status_.Set(status); }
  FriendRelationType RelationType() const override { return relation_; }
  void SetRelationType(FriendRelationType relation) override { relation_ = relation; }
  const engine::IReadOnlyReactiveProperty<FriendStatusType>& StatusReactive() const override {
    return status_;
  }

 private:
  std::int32_t id_ = 0;
  std::optional<std::string> username_;
  std::optional<std::string> avatar_;
  std::int32_t level_ = 0;
  bool new_ = false;
  engine::ReactiveProperty<FriendStatusType> status_{FriendStatusType::Offline};
  FriendRelationType relation_ = FriendRelationType::ImportedFriends;
};

}  // namespace friends
