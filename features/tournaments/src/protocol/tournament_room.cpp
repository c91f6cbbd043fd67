/*
 * Prepares and sends the request to enter a room for the selected ongoing tournament. Room options
 * are derived from the tournament and player properties from its selected boost; the command sets
 * the player properties first and then asks for a room.
 */
#include "tournaments/protocol/tournament_room.h"

#include <cstdint>

namespace tournaments {

using ostrin::Value;

ostrin::RoomOptions BuildTournamentRoomOptions(const OngoingTournament& tournament) {
  ostrin::OstrinHashtable properties(5);
  properties.Add(Value("C1"), Value::Bool(false));
  properties.Add(Value("C2"), Value::Int(tournament.PlayerCount()));
  properties.Add(Value("C3"), Value(tournament.GameMode()));
  properties.Add(Value("C4"), Value::Int(tournament.MaxScore()));
  properties.Add(Value("C5"), Value(tournament.Key()));
  ostrin::RoomOptions options;
  // The count is narrowed to a byte, so it has to stay at 255 or below; 256 would become 0.
  options.max_players = static_cast<std::uint8_t>(tournament.PlayerCount());
  options.is_visible = true;
  options.is_open = true;
  options.plugins = std::vector<std::string>{"tessoria_tournament"};
  options.custom_room_properties = std::move(properties);
  // Repeats the keys added above: a further property meant for the lobby has to be entered in both
  // places.
  options.custom_room_properties_for_lobby = {"C1", "C2", "C3", "C4", "C5"};
  return options;
}

// Without a boost the player gets the neutral values, multiplier 1.0 and stake 0, so all four keys
// are present either way.
ostrin::OstrinHashtable BuildTournamentPlayerProperties(const OngoingTournament& tournament) {
  const auto boost = tournament.SelectedBoost();
  ostrin::OstrinHashtable properties(4);
  properties.Add(Value("boost"), Value::Float(boost ? boost->Multiplier() : 1.0F));
  properties.Add(Value("frame"), Value::Null());
  properties.Add(Value("avatar"), Value::Null());
  properties.Add(Value("tournament_bet"), Value::Int(boost ? boost->TicketStake() : 0));
  return properties;
}

// Success means the request was issued, not that a room was joined.
core::ExecutionResult CreateOrJoinTournamentCommand::Execute() {
  const auto tournament = tournaments_->SelectedOngoingTournament();
  if (tournament == nullptr) {
    return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  }
  rooms_->SetLocalPlayerProperties(BuildTournamentPlayerProperties(*tournament));
  rooms_->JoinRandomRoom(BuildTournamentRoomOptions(*tournament));
  return core::ExecutionResult::Success();
}

}  // namespace tournaments
