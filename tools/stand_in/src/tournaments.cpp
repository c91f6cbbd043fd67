/*
 * Loads tournament data from JSON and answers realtime operations about it for the calling player.
 * LoadTournamentsData fills a TournamentsData, a TournamentBook takes it over, and
 * InstallTournaments binds four server operations to the book's reply methods. Times are seconds
 * counted from the book's construction, so a current tournament becomes an ended one purely by the
 * clock. AddScore feeds scores_, which Standings merges into the configured leaderboard, and
 * ClaimReply records claims that EndedFor then filters out. The reply methods, AddScore and Score
 * lock mutex_, while Standings and EndedFor rely on their caller's lock.
 */
#include "stand_in/tournaments.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "stand_in/log.h"

namespace stand_in {
namespace {

constexpr const char* kChannel = "tournaments";
// Type of the extra reward, with value 1, that loading appends to a boost's bet when the boost is
// flagged as an advert.
constexpr int kAdvertReward = 6;
// ClaimReply adds rewards of this type to the player's points_ total, which InfoReply reports as
// progress.
constexpr int kPointsReward = 7;

// Absent fields become 0 or an empty name, but a field of the wrong type throws a JSON exception,
// which LoadTournamentsData turns into a failed load.
std::vector<TournamentReward> ReadRewards(const nlohmann::json& json) {
  std::vector<TournamentReward> out;
  for (const auto& item : json) {
    out.push_back(
        {item.value("type", 0), item.value("name", std::string()), item.value("value", 0)});
  }
  return out;
}

// The name is mandatory, since at() throws when it is absent; a missing score counts as 0.
std::vector<TournamentEntry> ReadEntries(const nlohmann::json& json) {
  std::vector<TournamentEntry> out;
  for (const auto& item : json)
    out.push_back({item.at("name").get<std::string>(), item.value("score", 0)});
  return out;
}

Array RewardsValue(const std::vector<TournamentReward>& rewards) {
  Array out;
  for (const auto& r : rewards) out.push_back(Map{{0, r.type}, {1, r.name}, {2, r.value}});
  return out;
}

// The place is counted from 1, so callers pass the row's index plus one.
Value RowValue(const TournamentEntry& entry, int place) {
  return Map{{0, entry.name}, {1, std::string()}, {2, entry.score}, {3, place}};
}

// Highest score first. The sort is stable, so ties keep their incoming order: with 50 and 40 on
// the board and a player's 50 appended last, the player lands second.
std::vector<TournamentEntry> Sorted(std::vector<TournamentEntry> entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.score > b.score; });
  return entries;
}

// Yields -1 when the parameters are not a map, the key is absent or its value is not an integer
// that fits 64 bits, so a malformed request goes through the ordinary claim lookup instead of
// needing an error path.
int IntParam(const Value& params, int key) {
  const Map* map = params.AsMap();
  const Value* value = map ? map->Find(key) : nullptr;
  const auto number = value ? value->AsInt() : std::nullopt;
  return number ? static_cast<int>(*number) : -1;
}

std::string TextParam(const Value& params, int key) {
  const Map* map = params.AsMap();
  const Value* value = map ? map->Find(key) : nullptr;
  const std::string* text = value ? value->AsString() : nullptr;
  return text ? *text : std::string();
}

}  // namespace

// Returns false and, if error is not null, describes the failure there. data must not be null.
// Missing optional keys take defaults, while a missing mandatory key or a wrongly typed value ends
// the load through the catch below.
bool LoadTournamentsData(const std::filesystem::path& file, TournamentsData* data,
                         std::string* error) {
  std::ifstream in(file);
  // With exceptions turned off, a syntax error gives a discarded value instead of a throw, and so
  // does the empty input of a file that did not open.
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (!in.is_open() || json.is_discarded() || !json.is_object()) {
    if (error != nullptr) *error = file.string() + " is not a readable JSON object";
    return false;
  }
  try {
    // Everything is read into a local object and moved to *data at the end, so a throw halfway
    // leaves the caller's data as it was.
    TournamentsData out;
    for (const auto& t : json.value("current", nlohmann::json::array())) {
      CurrentTournament c;
      c.key = t.at("key").get<std::string>();
      c.name = t.value("name", c.key);
      c.icon = t.value("icon", std::string());
      // Passing the member as its own default keeps the struct's initial value when the key is
      // absent.
      c.mode = t.value("mode", c.mode);
      c.players = t.value("players", c.players);
      c.max_score = t.value("max_score", c.max_score);
      c.ends_in = t.value("ends_in", c.ends_in);
      c.total_players = t.value("total_players", 0);
      c.claim_id = t.value("claim_id", 0);
      for (const auto& b : t.value("boosts", nlohmann::json::array())) {
        TournamentBoost boost{b.value("multiplier", 1.0),
                              ReadRewards(b.value("bet", nlohmann::json::array()))};
        if (b.value("advert", false)) boost.bet.push_back({kAdvertReward, "", 1});
        c.boosts.push_back(std::move(boost));
      }
      for (const auto& p : t.value("prizes", nlohmann::json::array())) {
        c.prizes.push_back({p.value("place_term", std::string("tourn_place")),
                            p.value("place_args", std::vector<int>{}),
                            ReadRewards(p.value("rewards", nlohmann::json::array())),
                            p.value("min_score", 0)});
      }
      c.leaderboard = ReadEntries(t.value("leaderboard", nlohmann::json::array()));
      out.current.push_back(std::move(c));
    }
    for (const auto& t : json.value("upcoming", nlohmann::json::array())) {
      out.upcoming.push_back({t.at("name").get<std::string>(), t.value("icon", std::string()),
                              t.value("mode", std::string("draw")), t.value("max_score", 101),
                              t.value("starts_in", 3600)});
    }
    for (const auto& t : json.value("ended", nlohmann::json::array())) {
      EndedTournamentData e;
      e.claim_id = t.at("claim_id").get<int>();
      e.name = t.at("name").get<std::string>();
      e.internal_name = t.value("internal_name", e.name);
      e.icon = t.value("icon", std::string());
      e.rank = t.value("rank", 1);
      e.score = t.value("score", 0);
      e.winners = ReadEntries(t.value("winners", nlohmann::json::array()));
      e.rewards = ReadRewards(t.value("rewards", nlohmann::json::array()));
      e.cards = ReadRewards(t.value("cards", nlohmann::json::array()));
      out.ended.push_back(std::move(e));
    }
    const auto progress = json.value("progress", nlohmann::json::object());
    out.points = progress.value("points", 0);
    out.points_timer = progress.value("timer", out.points_timer);
    out.checkpoints = ReadRewards(progress.value("checkpoints", nlohmann::json::array()));
    *data = std::move(out);
  } catch (const nlohmann::json::exception& e) {
    if (error != nullptr) *error = file.string() + ": " + e.what();
    return false;
  }
  return true;
}

TournamentBook::TournamentBook(TournamentsData data, Hooks hooks)
    : data_(std::move(data)), hooks_(std::move(hooks)) {
  // The fallback clock has to be in place before start_ is read on the next line, because start_
  // is the zero point for ends_in, starts_in and the points timer.
  if (!hooks_.clock) hooks_.clock = [] { return std::chrono::steady_clock::now(); };
  start_ = hooks_.clock();
}

// Each handler holds its own shared_ptr copy, so the book lives at least as long as the server
// keeps the handlers.
void InstallTournaments(RealtimeServer& server, std::shared_ptr<TournamentBook> book) {
  server.SetOperation(kTournamentsInfo, [book](const OperationContext& c, const Value&) {
    return std::optional<OperationAnswer>(OperationAnswer{book->InfoReply(c.user_id)});
  });
  server.SetOperation(kTournamentLeaderboard, [book](const OperationContext& c, const Value& p) {
    return std::optional<OperationAnswer>(
        OperationAnswer{book->LeaderboardReply(TextParam(p, 0), c.user_id)});
  });
  // This operation just shows a result and changes nothing; the one registered after it grants the
  // reward and marks it claimed.
  server.SetOperation(kClaimTournamentReward, [book](const OperationContext& c, const Value& p) {
    return std::optional<OperationAnswer>(
        OperationAnswer{book->ResultReply(c.user_id, IntParam(p, 0))});
  });
  server.SetOperation(kTrueClaimTournamentReward,
                      [book](const OperationContext& c, const Value& p) {
                        return std::optional<OperationAnswer>(
                            OperationAnswer{book->ClaimReply(c.user_id, IntParam(p, 0))});
                      });
}

// Falls back to the user id when there is no name hook or it returns an empty name. Standings
// labels the player's row with this text, and the rank searches find the row by it.
std::string TournamentBook::DisplayName(const std::string& user_id) const {
  std::string name = hooks_.name_of ? hooks_.name_of(user_id) : std::string();
  return name.empty() ? user_id : name;
}

// Points accumulate per user and tournament key. The first call creates the entry, even for 0
// points, and from then on Standings gives the player a row.
void TournamentBook::AddScore(const std::string& user_id, const std::string& key, int points) {
  std::lock_guard lock(mutex_);
  scores_[user_id][key] += points;
  LogInfo(kChannel, "tournament '" + key + "': " + std::to_string(points) + " points");
}

int TournamentBook::Score(const std::string& user_id, const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto user = scores_.find(user_id);
  if (user == scores_.end()) return 0;
  auto found = user->second.find(key);
  return found == user->second.end() ? 0 : found->second;
}

int TournamentBook::SecondsSinceStart() const {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::seconds>(hooks_.clock() - start_).count());
}

// Copies the configured leaderboard, adds the player's row if a score exists under this
// tournament's key, and sorts. Reads scores_ without locking, so the caller must hold mutex_.
// Other live players are not included.
std::vector<TournamentEntry> TournamentBook::Standings(const CurrentTournament& t,
                                                       const std::string& user_id) const {
  std::vector<TournamentEntry> rows = t.leaderboard;
  auto user = scores_.find(user_id);
  if (user != scores_.end()) {
    auto score = user->second.find(t.key);
    if (score != user->second.end()) {
      rows.push_back({DisplayName(user_id), score->second});
    }
  }
  return Sorted(std::move(rows));
}

// Builds the player's unclaimed results: the configured ended tournaments, then the current ones
// whose time has run out, with rank, winners and rewards worked out from the standings. Returns a
// fresh copy and expects mutex_ to be held.
std::vector<EndedTournamentData> TournamentBook::EndedFor(const std::string& user_id) const {
  std::vector<EndedTournamentData> out = data_.ended;
  const int now = SecondsSinceStart();
  for (const auto& t : data_.current) {
    // A tournament counts as ended from the exact second ends_in is reached; InfoReply uses the
    // opposite test for its current list.
    if (now < t.ends_in) continue;
    EndedTournamentData e;
    e.claim_id = t.claim_id;
    e.name = t.name;
    e.internal_name = t.key;
    e.icon = t.icon;
    const auto standings = Standings(t, user_id);
    for (std::size_t i = 0; i < standings.size(); ++i) {
      if (i < 3) e.winners.push_back(standings[i]);
    }
    // Without a row of their own the player ranks just below the board, for example 6 with five
    // rows, and the score keeps its initial value.
    e.rank = static_cast<int>(standings.size()) + 1;
    const std::string name = DisplayName(user_id);
    for (std::size_t i = 0; i < standings.size(); ++i) {
      if (standings[i].name == name) {
        e.rank = static_cast<int>(i) + 1;
        e.score = standings[i].score;
      }
    }
    // Rank 1 takes prize 0, and ranks beyond the list share the last prize: with three prizes,
    // rank 7 is clamped from index 6 to 2. The empty check matters because size() - 1 would wrap
    // around.
    if (!t.prizes.empty()) {
      e.rewards =
          t.prizes[std::min<std::size_t>(static_cast<std::size_t>(e.rank - 1), t.prizes.size() - 1)]
              .rewards;
    }
    out.push_back(std::move(e));
  }
  const auto claimed = claimed_.find(user_id);
  if (claimed != claimed_.end()) {
    // Claimed ids are dropped from the list, which is why a repeated claim finds no entry and is
    // answered with false.
    std::erase_if(out, [&](const auto& e) { return claimed->second.count(e.claim_id) > 0; });
  }
  return out;
}

// Assembles the whole overview under one lock: slot 0 ended, 1 current, 2 upcoming, 3 progress.
// The integer keys are the reply's field numbers, so they must not be renumbered.
Map TournamentBook::InfoReply(const std::string& user_id) const {
  std::lock_guard lock(mutex_);
  const int now = SecondsSinceStart();
  Array ended;
  for (const auto& e : EndedFor(user_id)) {
    ended.push_back(Map{{0, e.claim_id},
                        {1, e.name},
                        {2, e.score},
                        {3, e.rank},
                        {4, e.icon},
                        {5, e.internal_name}});
  }
  Array current;
  for (const auto& t : data_.current) {
    if (now >= t.ends_in) continue;
    Array boosts;
    for (const auto& b : t.boosts) {
      boosts.push_back(
          Map{{0, Float32{static_cast<float>(b.multiplier)}}, {1, RewardsValue(b.bet)}});
    }
    Array prizes;
    for (const auto& p : t.prizes) {
      Array args;
      for (int a : p.place_args) args.push_back(a);
      prizes.push_back(
          Map{{0, p.place_term}, {1, args}, {2, RewardsValue(p.rewards)}, {3, p.min_score}});
    }
    const auto standings = Standings(t, user_id);
    // Rank 0 is reported while the player has no row here, unlike EndedFor, which places such a
    // player after the last row.
    int rank = 0;
    int score = 0;
    const std::string name = DisplayName(user_id);
    for (std::size_t i = 0; i < standings.size(); ++i) {
      if (standings[i].name == name) {
        rank = static_cast<int>(i) + 1;
        score = standings[i].score;
      }
    }
    // Slot 7 is the time left and stays positive because ended tournaments were skipped above.
    // Slot 8 is at least the number of rows shown, so 3 configured players with 5 rows reports 5.
    current.push_back(Map{{0, t.name},
                          {1, t.key},
                          {2, t.mode},
                          {3, t.players},
                          {4, t.max_score},
                          {5, boosts},
                          {6, prizes},
                          {7, t.ends_in - now},
                          {8, std::max(t.total_players, static_cast<int>(standings.size()))},
                          {9, Map{{0, score}, {1, rank}, {2, Array{}}}},
                          {10, t.icon}});
  }
  Array upcoming;
  for (const auto& u : data_.upcoming) {
    // Slot 1 is left out on purpose of the numbering used here. The countdown stops at 0, and the
    // entry stays in this list after that.
    upcoming.push_back(Map{{0, u.name},
                           {2, u.mode},
                           {3, u.max_score},
                           {4, std::max(0, u.starts_in - now)},
                           {5, u.icon}});
  }
  const auto earned = points_.find(user_id);
  // The configured starting points plus what this player has earned through claims since the book
  // was built.
  const int points = data_.points + (earned == points_.end() ? 0 : earned->second);
  Map progress{{0, std::max(0, data_.points_timer - now)},
               {1, points},
               {2, RewardsValue(data_.checkpoints)}};
  return Map{{0, ended}, {1, current}, {2, upcoming}, {3, progress}};
}

// An unknown key gives an empty row list, not an error. The time is not checked, so a tournament
// that has run out still shows its board.
Map TournamentBook::LeaderboardReply(const std::string& key, const std::string& user_id) const {
  std::lock_guard lock(mutex_);
  Array rows;
  for (const auto& t : data_.current) {
    if (t.key != key) continue;
    const auto standings = Standings(t, user_id);
    for (std::size_t i = 0; i < standings.size(); ++i) {
      rows.push_back(RowValue(standings[i], static_cast<int>(i) + 1));
    }
  }
  return Map{{0, rows}};
}

// Looks up an unclaimed result without claiming it, so it can be asked for repeatedly until
// ClaimReply has run for that id.
Map TournamentBook::ResultReply(const std::string& user_id, int claim_id) {
  std::lock_guard lock(mutex_);
  for (const auto& e : EndedFor(user_id)) {
    if (e.claim_id != claim_id) continue;
    Array winners;
    for (std::size_t i = 0; i < e.winners.size(); ++i) {
      winners.push_back(RowValue(e.winners[i], static_cast<int>(i) + 1));
    }
    return Map{{0, true}, {1, winners}, {2, RewardsValue(e.rewards)}};
  }
  return Map{{0, false}};
}

// Grants a result once per user and claim id: marks it claimed, adds points, calls the balance
// hook and returns the cards. The lookup, the marking and the payout share one lock, so two
// simultaneous claims cannot both succeed.
Map TournamentBook::ClaimReply(const std::string& user_id, int claim_id) {
  std::lock_guard lock(mutex_);
  // EndedFor returns its own vector, so changing claimed_ inside the loop does not disturb the
  // iteration.
  for (const auto& e : EndedFor(user_id)) {
    if (e.claim_id != claim_id) continue;
    claimed_[user_id].insert(claim_id);
    for (const auto& r : e.rewards) {
      if (r.type == kPointsReward) points_[user_id] += r.value;
    }
    Array cards;
    for (const auto& card : e.cards) {
      cards.push_back(Map{{0, Map{{0, card.type}, {1, card.name}, {2, card.value}}},
                          {1, 0},
                          {2, 1},
                          {3, 0},
                          {4, Map{{0, 0}, {1, ""}, {2, 10}}}});
    }
    // The balance hook is optional and receives just types 0 and 1. It runs while mutex_ is held
    // and after the claim has been recorded.
    if (hooks_.balance) {
      for (const auto& r : e.rewards) {
        if (r.type == 0 || r.type == 1) hooks_.balance(user_id, r.type, r.value);
      }
    }
    LogInfo(kChannel, "claimed tournament reward " + std::to_string(claim_id));
    return Map{{0, true}, {1, cards}};
  }
  return Map{{0, false}};
}

}  // namespace stand_in
