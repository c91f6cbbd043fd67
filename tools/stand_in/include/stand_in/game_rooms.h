#pragma once
// The game rooms of the stand-in: the room plug-ins "tessoria" (quick games),
// "tessoria_friends" (private games) and "tessoria_tournament", each running the referee with
// bots for free seats, and the chat set-up (custom operation 58) from a data file.
//
//   stand_in::GameRooms rooms(options, data);
//   rooms.Install(server);   // before or after Start
//
// Install once per server. The plug-ins share the options and data with this object, so either
// may go first. Everything it hands the server runs on the server thread.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stand_in/missions.h"
#include "stand_in/realtime_server.h"

namespace stand_in {

struct PlayerProfile {
  std::string name;
  int id = 0;
  int level = 1;
  std::string avatar;
  std::string frame;
  // Balances checked against the room's bet when a game starts; unset: enough.
  std::optional<int> coins;
  std::optional<int> tickets;
};

struct ChatItem {
  int type = 0;  // 0 phrase, 1 sticker
  std::string key;
  std::string category;
  int uses = -1;  // stickers: -1 unlimited
  int id = 0;
};

struct GameRoomOptions {
  // The active player's time; when it runs out the server plays for that player.
  std::chrono::milliseconds turn_time{20000};
  // Between rounds, how long the next deal waits for every player's Ready.
  std::chrono::milliseconds ready_wait{30000};
  // Free seats get bots this long after a person sat down in a room that is not full.
  // Negative: no bots.
  std::chrono::milliseconds bot_wait{3000};
  // A bot acts after bot_think plus up to bot_think_spread.
  std::chrono::milliseconds bot_think{600};
  std::chrono::milliseconds bot_think_spread{600};
  bool bots_in_private_rooms = false;
  // A bot chats after about one move in this many (0: never).
  int bot_chat_one_in = 8;
  // Rooms get this seed, seed + 1 ... in the order they are made; a random seed when unset.
  std::optional<std::uint64_t> seed;
  // The turn start and legal moves that follow a Sync are sent this much later (0: with it),
  // so a test can make them arrive frames after the Sync.
  std::chrono::milliseconds sync_follow_up_delay{0};
  // Round n of every game deals scripted_deals[n] (28 distinct bones) when it is given.
  std::vector<std::vector<int>> scripted_deals;
  // A person's balance moves: the stake taken when a game with a bet starts (a negative
  // amount) and the game-over reward in the room's currency (0 coins, 1 tickets). Called on the
  // server's thread; may be empty.
  std::function<void(const std::string& user_id, int currency, int amount)> on_balance_change;
  // A tournament room's game over: each person's total times the "boost" player property,
  // for the tournament of room property "C5". Called on the server's thread; may be empty.
  std::function<void(const std::string& user_id, const std::string& key, int points)>
      on_tournament_score;
  // The profile the sign-in made for a person the data file does not list, so the rooms show
  // the name the lobby shows. Called on the server's thread; may be empty (then "Player N").
  std::function<std::optional<PlayerProfile>(const std::string& user_id)> profile_of;
  // A person's friend request to another person of the room (room event 13 with the other's
  // actor number). Called on the server's thread; may be empty.
  std::function<void(const std::string& from_user_id, const std::string& to_user_id)>
      on_friend_request;
  // A private room's invitation of a friend into a seat (room event 137): the friend's
  // profile by player id (nothing: the invitation is refused), and the "invite" push made for
  // the friend (the nine keys, JSON). Called on the server's thread; may be empty.
  std::function<std::optional<PlayerProfile>(int player_id)> profile_by_id;
  std::function<void(int player_id, const std::string& push_json)> on_invite;
  // Each person's finished game (bots excluded). Called on the server's thread; may be empty.
  std::function<void(const std::string& user_id)> on_game_finished;
  // The stickers a person chose (their collection's emojis), given the data file's chat list:
  // the chat set-up (58) lists these instead of the data file's stickers, and the rooms accept
  // them too. Called on the server's thread; may be empty (then the data file's).
  std::function<std::optional<std::vector<ChatItem>>(const std::string& user_id,
                                                     const std::vector<ChatItem>& listed)>
      stickers_of;
};

struct GameRoomData {
  std::vector<ChatItem> chat;
  std::vector<PlayerProfile> bots;
  std::map<std::string, PlayerProfile> players;  // by user id
  std::vector<Mission> missions;  // each game over moves a person's matching ones a step
};

// Reads the data file (docs/stand_in.md shows its shape). False, with *error, when it cannot.
bool LoadGameRoomData(const std::filesystem::path& file, GameRoomData* data, std::string* error);

class GameRooms {
 public:
  GameRooms(GameRoomOptions options, GameRoomData data);
  ~GameRooms();
  GameRooms(const GameRooms&) = delete;
  GameRooms& operator=(const GameRooms&) = delete;

  void Install(RealtimeServer& server);
  // Every person's missions and progress, shared with the lobby's daily missions.
  MissionBook& Missions();

  struct Shared;

  // Any thread. The invited player `player_id` declined the room `room_name` (operation 138):
  // the room frees the seat held for him at its next check (within 100 ms).
  void DeclineInvitation(const std::string& room_name, int player_id);

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace stand_in
