/*
 * Looks a friend up by id: the first match wins and null entries are skipped.
 */
#include "friends/api/friends_data.h"

namespace friends {

FriendPtr FindFriend(const std::vector<FriendPtr>& items, int id) {
  for (const FriendPtr& item : items) {
    if (item && item->Id() == id) return item;
  }
  return nullptr;
}

}  // namespace friends
