/*
 * Computes a game's total stake and converts game records to and from JSON. Writing accepts the
 * read-only interface, while reading needs the concrete record with its setters.
 */
#include "core/records/game_creation.h"

#include <nlohmann/json.hpp>

#include "core/records/json_fields.h"

namespace core {

std::int64_t BetPool(const IGameCreation& game) {
  // Widening one factor first makes the product 64-bit: a bet of 1,500,000,000 with 4 players
  // gives 6,000,000,000, which a 32-bit int cannot hold.
  return static_cast<std::int64_t>(game.Bet()) * game.Players();
}

void to_json(nlohmann::json& j, const IGameCreation& game) {
  j = nlohmann::json{{"Players", game.Players()},       {"Mode", game.Mode()},
                     {"FinalScore", game.FinalScore()}, {"Bet", game.Bet()},
                     {"VsFriends", game.VsFriends()},   {"RoomCode", game.RoomCode()}};
}

void from_json(const nlohmann::json& j, GameCreation& game) {
  int players = game.Players();
  std::string mode = game.Mode();
  int final_score = game.FinalScore();
  int bet = game.Bet();
  bool vs_friends = game.VsFriends();
  std::string room_code = game.RoomCode();
  json_fields::Read(j, "Players", players);
  json_fields::Read(j, "Mode", mode);
  json_fields::Read(j, "FinalScore", final_score);
  json_fields::Read(j, "Bet", bet);
  json_fields::Read(j, "VsFriends", vs_friends);
  json_fields::Read(j, "RoomCode", room_code);
  // The setters run after all the reads, so a throwing Read leaves the record unchanged.
  game.SetPlayers(players);
  game.SetMode(std::move(mode));
  game.SetFinalScore(final_score);
  game.SetBet(bet);
  game.SetVsFriends(vs_friends);
  game.SetRoomCode(std::move(room_code));
}

}  // namespace core
