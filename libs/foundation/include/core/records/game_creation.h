#pragma once
// The record of the game to create or join, and the names of the game modes. Plain data;
// frame loop.
//
// JSON form (how the quick game stores its last choices): {"Players": int, "Mode": string,
// "FinalScore": int, "Bet": int, "VsFriends": bool, "RoomCode": string}.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace core {

// The mode strings of room properties and game records.
struct ModeNames {
  static constexpr std::string_view Draw = "draw";
  static constexpr std::string_view AllFives = "muggins";
  static constexpr std::string_view Block = "block";
  static constexpr std::string_view Kozel = "kozel";
  static constexpr std::string_view KozelPairs = "pair_kozel";
};

class IGameCreation {
 public:
  virtual ~IGameCreation() = default;
  virtual int Players() const = 0;  // number of seats
  virtual void SetPlayers(int players) = 0;
  virtual const std::string& Mode() const = 0;  // one of ModeNames
  virtual void SetMode(std::string mode) = 0;
  virtual int FinalScore() const = 0;  // the score that ends the game
  virtual void SetFinalScore(int score) = 0;
  virtual int Bet() const = 0;  // the stake per player
  virtual void SetBet(int bet) = 0;
  virtual bool VsFriends() const = 0;  // a private game with friends
  virtual void SetVsFriends(bool vs_friends) = 0;
  virtual const std::string& RoomCode() const = 0;  // the private room's code
  virtual void SetRoomCode(std::string code) = 0;
};

class GameCreation : public IGameCreation {
 public:
  int Players() const override { return players_; }
  void SetPlayers(int players) override { players_ = players; }
  const std::string& Mode() const override { return mode_; }
  void SetMode(std::string mode) override { mode_ = std::move(mode); }
  int FinalScore() const override { return final_score_; }
  void SetFinalScore(int score) override { final_score_ = score; }
  int Bet() const override { return bet_; }
  void SetBet(int bet) override { bet_ = bet; }
  bool VsFriends() const override { return vs_friends_; }
  void SetVsFriends(bool vs_friends) override { vs_friends_ = vs_friends; }
  const std::string& RoomCode() const override { return room_code_; }
  void SetRoomCode(std::string code) override { room_code_ = std::move(code); }

 private:
  int players_ = 0;
  std::string mode_;
  int final_score_ = 0;
  int bet_ = 0;
  bool vs_friends_ = false;
  std::string room_code_;
};

// The pot of the game: the stake times the seats, in 64 bits so large stakes cannot wrap.
std::int64_t BetPool(const IGameCreation& game);

void to_json(nlohmann::json& j, const IGameCreation& game);
void from_json(const nlohmann::json& j, GameCreation& game);

}  // namespace core
