#pragma once
// The friends of the stand-in's players: friendships and pending requests between player ids,
// kept for the server's run and, given a file, saved to it after every change and read back at
// the next start. Custom operations 41 (the lists), 42 (answer a request) and 43 (remove a
// friend, on both sides) and the add-friend room event of the game rooms act on it.
//
//   auto book = std::make_shared<FriendsBook>(data_dir / "friends.json");
//   InstallFriends(server, book, players);   // players: the lobby's, by user id
//
// Refused, and so shown nowhere: a request to oneself, to an unknown player, to a friend or one
// already pending; an answer to a request that is not pending (stale); a removal of somebody
// who is not a friend. Any thread (one mutex); the operations run on the server thread.

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "stand_in/lobby_setup.h"
#include "stand_in/realtime_server.h"

namespace stand_in {

class FriendsBook {
 public:
  // An empty path keeps everything in memory.
  explicit FriendsBook(std::filesystem::path file = {});

  bool Request(int from, int to);
  bool Answer(int player, int requester, bool agree);
  bool Remove(int player, int other);

  std::vector<int> FriendsOf(int player) const;   // in the order the friendships were made
  std::vector<int> RequestsTo(int player) const;  // oldest first

 private:
  void Save() const;  // under mutex_

  std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::vector<std::pair<int, int>> friendships_;  // (smaller id, larger id)
  std::vector<std::pair<int, int>> requests_;     // (from, to)
};

// The lobby's players, looked up on the server thread.
struct FriendsDirectory {
  std::function<std::optional<LobbyPlayer>(const std::string& user_id)> by_user;
  std::function<std::vector<std::pair<std::string, LobbyPlayer>>()> all;  // user id, player
};

// Custom operations 41, 42 and 43 over the book.
void InstallFriends(RealtimeServer& server, std::shared_ptr<FriendsBook> book,
                    FriendsDirectory players);

// The status the lists report for a person: 1 online (a session open), 2 busy (seated in a
// game room), else 0.
int FriendStatus(const std::vector<SessionInfo>& sessions, const std::string& user_id);

}  // namespace stand_in
