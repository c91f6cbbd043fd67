#pragma once
// What the friends commands ask of the world around them, each behind a small interface so the
// commands run headless: the server's three friends operations, the social network's friend
// ids, and the pregame a challenge sets up. Frame loop only.

#include <string>
#include <vector>

namespace friends {

// Operations 41, 42 and 43; fire and forget (the reply of 41 arrives through the cache).
class IFriendsRequests {
 public:
  virtual ~IFriendsRequests() = default;
  virtual void ImportFriends(int account_type, const std::vector<std::string>& imported) = 0;
  virtual void AnswerRequest(int player_id, bool agree) = 0;
  virtual void RemoveFriend(int player_id) = 0;
};

// The signed-in social account's friend ids; the answer comes later as GotUserFriendsSignal.
class IUserFriendsSource {
 public:
  virtual ~IUserFriendsSource() = default;
  virtual void GetUserFriends() = 0;
};

// The quick-game pregame as a challenge sets it: a game with friends, two players.
class IChallengePregame {
 public:
  virtual ~IChallengePregame() = default;
  virtual void SetVsFriends(bool vs_friends) = 0;
  virtual void SetPlayersCount(int count) = 0;
};

}  // namespace friends
