#pragma once
// The stand-in's tournaments, from a data file (tournaments.json; docs/stand_in.md shows its
// shape): current ones whose end is counted from the server's start, upcoming ones, ended ones
// with claim ids, rewards tables, boosts and entry stakes. It answers custom operations 61 (the
// lists and the points progress), 63 (a current tournament's leaderboard), 64 (an ended
// tournament's result) and 68 (the claim: once, then the tournament leaves that person's list).
// A current tournament whose time has run out is listed as ended from then on.
//
//   auto book = std::make_shared<TournamentBook>(data, hooks);
//   InstallTournaments(server, book);
//   book->AddScore(user_id, "weekly", 120);     // a tournament room's game over
//
// Thread-safe (a mutex): the operations and the game rooms run on the server thread, tests
// read it from theirs.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "stand_in/realtime_server.h"
#include "stand_in/value.h"

namespace stand_in {

struct TournamentReward {
  int type = 0;  // the client's reward types: coins 0, tickets 1, advert 6, points 7 ...
  std::string name;
  int value = 0;
};

struct TournamentBoost {
  double multiplier = 1;
  std::vector<TournamentReward> bet;  // the stake; an advert flag adds a type 6 entry
};

struct TournamentPrizeRow {
  std::string place_term;  // a localisation term, filled with place_args
  std::vector<int> place_args;
  std::vector<TournamentReward> rewards;
  int min_score = 0;
};

struct TournamentEntry {
  std::string name;
  int score = 0;
};

struct CurrentTournament {
  std::string key;
  std::string name;
  std::string icon;
  std::string mode = "draw";
  int players = 2;
  int max_score = 101;
  int ends_in = 3600;  // seconds after the server's start
  int total_players = 0;
  std::vector<TournamentBoost> boosts;
  std::vector<TournamentPrizeRow> prizes;
  std::vector<TournamentEntry> leaderboard;  // the other participants
  int claim_id = 0;                          // used once it has ended
};

struct UpcomingTournamentData {
  std::string name;
  std::string icon;
  std::string mode = "draw";
  int max_score = 101;
  int starts_in = 3600;
};

struct EndedTournamentData {
  int claim_id = 0;
  std::string name;
  std::string internal_name;
  std::string icon;
  int rank = 1;
  int score = 0;
  std::vector<TournamentEntry> winners;
  std::vector<TournamentReward> rewards;
  std::vector<TournamentReward> cards;  // the reward cards of the claim
};

struct TournamentsData {
  std::vector<CurrentTournament> current;
  std::vector<UpcomingTournamentData> upcoming;
  std::vector<EndedTournamentData> ended;
  int points = 0;
  int points_timer = 86400;
  std::vector<TournamentReward> checkpoints;  // name: icon, value: points needed
};

bool LoadTournamentsData(const std::filesystem::path& file, TournamentsData* data,
                         std::string* error);

inline constexpr std::uint8_t kTournamentsInfo = 61;
inline constexpr std::uint8_t kTournamentLeaderboard = 63;
inline constexpr std::uint8_t kClaimTournamentReward = 64;
inline constexpr std::uint8_t kTrueClaimTournamentReward = 68;

class TournamentBook {
 public:
  struct Hooks {
    // The time; steady_clock::now when empty (tests move it by hand).
    std::function<std::chrono::steady_clock::time_point()> clock;
    // A claimed reward's coins and tickets (currency 0 or 1) go to the person's balance.
    std::function<void(const std::string& user_id, int currency, int amount)> balance;
    // The name a person's leaderboard row shows; the user id when empty or unknown.
    std::function<std::string(const std::string& user_id)> name_of;
  };

  explicit TournamentBook(TournamentsData data, Hooks hooks = {});

  // A game of the tournament: the player's total times the boost.
  void AddScore(const std::string& user_id, const std::string& key, int points);
  int Score(const std::string& user_id, const std::string& key) const;

  Map InfoReply(const std::string& user_id) const;
  Map LeaderboardReply(const std::string& key, const std::string& user_id) const;
  Map ResultReply(const std::string& user_id, int claim_id);
  Map ClaimReply(const std::string& user_id, int claim_id);

 private:
  int SecondsSinceStart() const;
  std::string DisplayName(const std::string& user_id) const;
  // The ended tournaments of a person: the data file's and the current ones whose time is up,
  // without those claimed.
  std::vector<EndedTournamentData> EndedFor(const std::string& user_id) const;
  std::vector<TournamentEntry> Standings(const CurrentTournament& t,
                                         const std::string& user_id) const;

  mutable std::mutex mutex_;
  TournamentsData data_;
  Hooks hooks_;
  std::chrono::steady_clock::time_point start_;
  std::map<std::string, std::map<std::string, int>> scores_;  // user id, key: points
  std::map<std::string, std::set<int>> claimed_;              // user id: claim ids
  std::map<std::string, int> points_;                         // user id: tournament points claimed
};

// Answers operations 61, 63, 64 and 68 from the book; call before or after Start.
void InstallTournaments(RealtimeServer& server, std::shared_ptr<TournamentBook> book);

}  // namespace stand_in
