#pragma once
// The room of a tournament game as the real-time server gets it, and the command that asks for
// it when the connection manager is ready. Frame loop only.
//
//   "C1" bool false (no friends)   "C2" int seats   "C3" string mode   "C4" int final score
//   "C5" string the tournament's key; plug-in "tessoria_tournament"; all five listed for the
//   lobby. Player properties: "boost" (float), "frame" and "avatar" cleared, "tournament_bet"
//   (the first tickets entry of the stake, else 0).

#include <memory>

#include "core/commands/runnable_command.h"
#include "engine/container.h"
#include "matchmaking/api/room_road.h"
#include "ostrin/hashtable.h"
#include "ostrin/room_options.h"
#include "tournaments/model/tournaments_collection.h"
#include "wire/connection/connection_signals.h"

namespace tournaments {

ostrin::RoomOptions BuildTournamentRoomOptions(const OngoingTournament& tournament);
// Boost 1 and no stake for a tournament that offers no boost.
ostrin::OstrinHashtable BuildTournamentPlayerProperties(const OngoingTournament& tournament);

// Sets the player properties and joins a random room of the selected tournament, for a create
// request and a join request alike; the client's refusal is its own to log.
class CreateOrJoinTournamentCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<ITournamentsCollection, matchmaking::protocol::IRoomRequests>;
  CreateOrJoinTournamentCommand(std::shared_ptr<ITournamentsCollection> tournaments,
                                std::shared_ptr<matchmaking::protocol::IRoomRequests> rooms)
      : tournaments_(std::move(tournaments)), rooms_(std::move(rooms)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;
  // Only a tournament room request runs the command.
  void RunFromSignal(const core::CreateOrJoinRandomRoomSignal& signal) {
    if (signal.room_type == core::StartCreatingRoomSignal::Type::Tournament) Run();
  }

 private:
  std::shared_ptr<ITournamentsCollection> tournaments_;
  std::shared_ptr<matchmaking::protocol::IRoomRequests> rooms_;
};

}  // namespace tournaments
