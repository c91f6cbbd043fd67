#pragma once
// What every game room of one server shares: options, data, the room counter, the sticker
// uses each user has spent and the missions' progress. Server thread only (plug-ins and the chat
// set-up operation).

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "stand_in/game_rooms.h"

namespace stand_in {

struct GameRooms::Shared {
  GameRoomOptions options;
  GameRoomData data;
  std::uint64_t rooms_made = 0;
  std::map<std::string, std::map<std::string, int>> stickers_used;  // user id, key: uses
  MissionBook missions;  // every person's progress, across rooms
  // Declines of invitations not yet taken by their rooms: room name -> player ids.
  std::mutex declines_mutex;
  std::map<std::string, std::vector<int>> declines;

  const ChatItem* FindChatItem(int type, const std::string& key) const {
    for (const ChatItem& item : data.chat) {
      if (item.type == type && item.key == key) return &item;
    }
    return nullptr;
  }
  // Uses left of a sticker for a user: -1 unlimited.
  int UsesLeft(const std::string& user, const ChatItem& item) const {
    if (item.uses < 0) return -1;
    auto by_user = stickers_used.find(user);
    int used = 0;
    if (by_user != stickers_used.end()) {
      auto it = by_user->second.find(item.key);
      if (it != by_user->second.end()) used = it->second;
    }
    return std::max(0, item.uses - used);
  }
};

}  // namespace stand_in
