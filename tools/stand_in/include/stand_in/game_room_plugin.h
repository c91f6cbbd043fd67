#pragma once
// The plug-in of one game room: reads the room's settings, dresses the players, seats bots,
// starts the game once every seat is ready, feeds the referee the players' actions and turns
// its notices into room events; answers syncs, relays chat, and plays for a player whose time
// ran out. Server thread only, as every plug-in.

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "stand_in/bot.h"
#include "stand_in/game_rooms.h"
#include "stand_in/game_wire.h"
#include "stand_in/referee.h"
#include "stand_in/room_plugin.h"

namespace stand_in {

class GameRoomPlugin : public IRoomPlugin {
 public:
  GameRoomPlugin(std::shared_ptr<GameRooms::Shared> shared, const RoomSetup& setup);

  void OnCreated(IRoomContext& room) override;
  void OnActorJoined(IRoomContext& room, int actor_nr, bool rejoined) override;
  void OnActorLeft(IRoomContext& room, int actor_nr, LeaveReason reason) override;
  void OnPlayerPropertiesChanged(IRoomContext& room, int actor_nr, const Map& changes) override;
  void OnRaiseEvent(IRoomContext& room, const RaisedEvent& event) override;
  void OnClosing(IRoomContext& room) override;

  // Tells the actor why (room event 139 {0: reason}) and takes it out of the room.
  void Kick(IRoomContext& room, int actor_nr, int reason);

  // Counts a finished game for every person seated (bots have no missions) and sends each the
  // quest progress of the missions it moved. The game over does it; a test may too, through
  // RealtimeServer::RunInRoom.
  void ReportTournamentScores(IRoomContext& room, const std::vector<Notice>& results,
                              const std::vector<game_wire::ResultLine>& lines);
  void ReportMissions(IRoomContext& room);

  const Referee& referee() const { return referee_; }

 private:
  struct BotSeat {
    Bot bot;
    TimerId timer = 0;
  };

  Referee::Time Now() const;
  bool IsBot(int actor_nr) const { return bots_.count(actor_nr) > 0; }
  int PersonCount(IRoomContext& room) const;
  bool BotsAllowed() const;
  void DressPlayer(IRoomContext& room, int actor_nr);
  void UpdateRelations(IRoomContext& room);
  void FillWithBots(IRoomContext& room);
  void MaybeStartGame(IRoomContext& room);
  bool BalancesAllow(IRoomContext& room);
  // Tells the balance hook of every person's stake as the game starts.
  void TakeStakes(IRoomContext& room);
  void OnGameEvent(IRoomContext& room, const RaisedEvent& event);
  void OnChat(IRoomContext& room, const RaisedEvent& event);
  // Room event 13 {0: the other person's actor number}: a friend request to that person; one
  // to oneself, to a bot or to nobody is dropped.
  void OnAddFriend(IRoomContext& room, const RaisedEvent& event);
  static constexpr std::uint8_t kAddFriendEvent = 13;
  // Private rooms: room event 137 holds a seat for an invited friend ("slots"), operation
  // 138 (through GameRooms::DeclineInvitation) frees it and tells the room with event 138.
  void OnInviteFriend(IRoomContext& room, const RaisedEvent& event);
  void TakeDeclines(IRoomContext& room);
  void PublishSlots(IRoomContext& room);
  static constexpr std::uint8_t kInviteFriendEvent = 137;
  static constexpr std::uint8_t kInvitationCancelledEvent = 138;
  // Seats 2 to players (actor numbers) held for invited friends: player id and the entry.
  std::map<int, std::pair<int, Value>> reserved_;
  TimerId declines_timer_ = 0;
  void SendSync(IRoomContext& room, int actor_nr);
  void SendPluginError(IRoomContext& room, int actor_nr, int code, Value data = Map{});
  void Dispatch(IRoomContext& room, const std::vector<Notice>& notices);
  void SendGameOver(IRoomContext& room, const std::vector<Notice>& results);
  void PublishRoundScores(IRoomContext& room, const Notice& end_round);
  void ClearRoundScores(IRoomContext& room);
  void Rearm(IRoomContext& room);
  void ScheduleBots(IRoomContext& room);
  void BotActs(IRoomContext& room, int actor_nr);
  void BotChats(IRoomContext& room, int actor_nr);
  std::chrono::milliseconds ThinkTime(Bot& bot) const;

  std::shared_ptr<GameRooms::Shared> shared_;
  std::string plugin_;
  Map settings_;
  int bet_ = 0;
  int currency_ = 0;
  bool tournament_ = false;
  Referee referee_;
  std::chrono::steady_clock::time_point created_;
  std::map<int, BotSeat> bots_;
  int bots_made_ = 0;
  std::uint64_t bot_seed_ = 0;
  TimerId deadline_timer_ = 0;
  TimerId fill_timer_ = 0;
  // After a game over, the players who asked for another game ("ready" again).
  std::set<int> rematch_;
  bool closing_ = false;
};

}  // namespace stand_in
