#pragma once
// The reply of operation 41 (the friends lists) as typed entries, and its strict reader. Frame
// loop (tables are not synchronised).
//
// The reply is a byte-keyed table whose keys 1 (friends) and 2 (pending incoming requests) must
// both hold object arrays (empty is fine); other keys are ignored. Each entry is a byte-keyed
// table with all seven keys: 0 id, 3 level, 5 status and 6 relation are integers of any width
// that fits 32 bits, 4 is a boolean, 1 (name) and 2 (avatar URL) are texts or nil. Anything else
// refuses the whole reply: a list is never taken half read.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "friends/api/friend_item.h"
#include "ostrin/hashtable.h"

namespace friends::protocol {

struct FriendEntry {
  std::int32_t id = 0;
  std::optional<std::string> username;
  std::optional<std::string> avatar;
  std::int32_t level = 0;
  bool is_new = false;
  FriendStatusType status = FriendStatusType::Offline;
  FriendRelationType relation = FriendRelationType::ImportedFriends;
  friend bool operator==(const FriendEntry&, const FriendEntry&) = default;
};

struct FriendsReply {
  std::vector<FriendEntry> friends;
  std::vector<FriendEntry> requests;
};

// Where the reply was refused and why ("key 2: entry 0: key 5 holds long, expected ...").
struct FriendsReplyError {
  std::string message;
};

std::variant<FriendsReply, FriendsReplyError> ReadFriendsReply(
    const ostrin::OstrinHashtable& payload);

}  // namespace friends::protocol
