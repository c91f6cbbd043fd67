#pragma once
// The referee of a game room: deals, orders turns, lists legal moves, runs the boneyard, passes
// and blocked rounds, and scores rounds and games in the five variants. docs/stand_in.md
// writes the rules down.
//
// A pure state machine: no sockets, no clocks, no randomness but its own seeded generator.
// The caller passes the time (any monotonic count of milliseconds) and turns the notices it
// returns into messages. Seats are numbered 1 to players, in turn order; in "pair_kozel" with
// four players seats 1 and 3 are partners against 2 and 4. Not thread-safe; one owner.

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace stand_in {

enum class Variant { kDraw, kBlock, kMuggins, kKozel, kPairKozel };

std::optional<Variant> ParseVariant(std::string_view name);
const char* VariantName(Variant variant);
// In "kozel" and "pair_kozel" reaching the final score loses; elsewhere it wins.
bool ReachingFinalScoreLoses(Variant variant);

// The server's state as a sync reports it; the numbers are the wire's.
enum class TableState {
  kWaitingForStart = 0,
  kReadyToPlace = 1,
  kOnBoneyard = 2,
  kRoundOver = 3,
  kGameOver = 4
};

// Why the referee refuses an action; the numbers are the room's plug-in error codes.
enum class Refusal {
  kIllegal = 5001,  // not a legal move, or a slot without a bone
  kNotYourTurn = 5002,
  kNoRound = 5004,    // no round is being played
  kMustDraw = 5005,   // a move while the player has to draw first
  kMustPlace = 5006,  // a take while the player has a bone to place
};

struct PlacedMove {
  int bone = -1;
  int parent = -1;  // -1: the first bone of the round
  bool operator==(const PlacedMove&) const = default;
};

// One open end of the line: the bone there, its open half, and what the end counts (both
// halves for a double, the open half otherwise).
struct OpenEnd {
  int bone = -1;
  int value = 0;
  int score = 0;
  bool operator==(const OpenEnd&) const = default;
};

// Legal moves of a hand against the open ends (an empty line takes any bone), each (bone,
// parent) once, in hand order and then end order. Shared with the bots.
std::vector<PlacedMove> LegalMovesFor(const std::vector<int>& hand,
                                      const std::vector<OpenEnd>& ends);
// The open ends once `move` is placed: the end it joins takes the bone's other half.
std::vector<OpenEnd> EndsAfter(const std::vector<OpenEnd>& ends, PlacedMove move);
// What the open ends count in "muggins" (a lone first double counts its pips once).
int EndsCount(const std::vector<OpenEnd>& ends, std::size_t chain_length);

struct RefereeRules {
  Variant variant = Variant::kDraw;
  int players = 2;  // 2 to 4
  int final_score = 100;
  std::chrono::milliseconds turn_time{20000};
  // Between rounds the next deal waits at most this long for the players' Ready.
  std::chrono::milliseconds ready_wait{30000};
};

// Something the caller tells the players. `to` is a seat, or 0 for every seat except
// `except` (0: nobody excepted).
struct Notice {
  enum class Kind {
    kStartGame,       // to one seat: its hand
    kStartTurn,       // seat, seconds, ends
    kAvailableMoves,  // to the active seat: moves
    kMove,            // move
    kPass,
    kOpenBoneyard,  // to the active seat: bones it will draw
    kTake,          // slot
    kEndRound,      // hands left, winner, points, memory
    kGameOver,      // to one seat: result; places and totals
  };
  Kind kind = Kind::kPass;
  int to = 0;
  int except = 0;
  int seat = 0;
  int seconds = 0;
  int slot = -1;
  int result = 0;  // game over: 0 won, 1 lost, 2 draw
  int round = 0;   // end of round: its index from 0
  int winner = 0;  // end of round: the seat that won it, 0 for none
  PlacedMove move;
  std::vector<int> bones;
  std::vector<PlacedMove> moves;
  std::vector<OpenEnd> ends;
  std::vector<std::vector<int>> hands;  // end of round: per seat
  std::vector<int> points;              // end of round: per seat; game over: totals
  std::vector<int> memory;              // end of round: per seat
  std::vector<int> places;              // game over: per seat, 1 = first
};

struct RefereeResult {
  std::optional<Refusal> refusal;
  std::vector<Notice> notices;
};

// What a seat is told by a sync: its view of the table, then the turn messages that follow.
struct SyncView {
  int round = 0;
  std::vector<int> hand;
  std::vector<int> hand_sizes;  // per seat
  std::vector<PlacedMove> chain;
  std::vector<int> filled_slots;
  TableState state = TableState::kWaitingForStart;
  std::vector<Notice> follow_up;  // StartTurn, then AvailableMoves or OpenBoneyard
};

class Referee {
 public:
  using Time = std::chrono::milliseconds;

  Referee(RefereeRules rules, std::uint64_t seed);

  const RefereeRules& rules() const { return rules_; }
  int HandSize() const;
  bool DrawsFromBoneyard() const;
  // Seats that score together (a seat's team in "pair_kozel", else the seat alone).
  std::vector<int> SideOf(int seat) const;

  // The next deal uses `order` (28 distinct bones) instead of a shuffle: seat 1 gets the first
  // hand, seat 2 the next ..., the rest forms the boneyard in drawing order.
  void ScriptNextDeal(std::vector<int> order);

  // Starts the game (scores at zero) and deals the first round. Only while waiting or after a
  // game over.
  std::vector<Notice> StartGame(Time now);
  RefereeResult Play(int seat, PlacedMove move, Time now);
  RefereeResult Take(int seat, int slot, Time now);
  // A player is ready for the next round; a Ready at any other time is ignored.
  std::vector<Notice> Ready(int seat, Time now);
  // When the deadline has passed: plays for the active seat (draws what it has to, then the
  // first legal move, or passes), or deals the next round when the ready wait ran out.
  std::vector<Notice> Expire(Time now);
  std::optional<Time> Deadline() const;

  // --- The table ---
  TableState State() const;
  int Round() const { return round_; }
  int ActiveSeat() const { return active_; }
  const std::vector<int>& Hand(int seat) const { return hands_.at(static_cast<std::size_t>(seat)); }
  const std::vector<PlacedMove>& Chain() const { return chain_; }
  const std::vector<OpenEnd>& Ends() const { return ends_; }
  std::vector<PlacedMove> LegalMoves(int seat) const;
  // Bones still in the boneyard (in drawing order) and the take area's filled slots.
  const std::vector<int>& Stock() const { return stock_; }
  std::vector<int> FilledSlots() const;
  // The bones the active seat was told to draw and has not drawn yet.
  std::vector<int> BonesToDraw() const;
  int Total(int seat) const;
  // Round scores and memory scores per round, as the "round_n" and "memory_n" properties.
  const std::vector<int>& RoundScores(int seat) const {
    return round_scores_.at(static_cast<std::size_t>(seat));
  }
  const std::vector<int>& MemoryScores(int seat) const {
    return memory_scores_.at(static_cast<std::size_t>(seat));
  }
  int Carried() const { return carried_; }
  bool ReadyFor(int seat) const { return ready_.at(static_cast<std::size_t>(seat)); }
  SyncView SyncFor(int seat, Time now) const;

 private:
  enum class Phase { kWaiting, kPlace, kDraw, kRoundOver, kGameOver };

  void Deal(Time now, std::vector<Notice>& out);
  int FirstLeader() const;
  std::optional<int> ForcedOpening() const;
  void BeginTurn(int seat, Time now, std::vector<Notice>& out);
  void Apply(int seat, PlacedMove move, Time now, bool echo, std::vector<Notice>& out);
  void DrawOne(int seat, int slot, Time now, bool echo, std::vector<Notice>& out);
  void AfterDraws(int seat, Time now, std::vector<Notice>& out);
  bool Blocked() const;
  void EndRound(int out_seat, Time now, std::vector<Notice>& out);
  void ScoreRound(int out_seat, std::vector<int>& points, std::vector<int>& memory, int& winner);
  std::optional<std::vector<int>> GameOverPlaces() const;
  void FinishGame(std::vector<Notice>& out);
  Notice StartTurnNotice(int to, Time now) const;
  int NextSeat(int seat) const { return seat % rules_.players + 1; }
  int PipsInHand(int seat) const;

  RefereeRules rules_;
  std::mt19937_64 random_;
  std::optional<std::vector<int>> scripted_deal_;

  Phase phase_ = Phase::kWaiting;
  int round_ = -1;
  int active_ = 0;
  int leader_ = 0;  // who led the current round
  int next_leader_ = 0;
  std::optional<int> forced_opening_;
  Time turn_deadline_{0};
  Time ready_deadline_{0};
  std::vector<std::vector<int>> hands_;  // index 0 unused
  std::vector<PlacedMove> chain_;
  std::vector<OpenEnd> ends_;
  std::vector<int> stock_;
  std::vector<bool> slots_;
  int to_draw_ = 0;  // bones the active seat still has to draw
  std::vector<int> totals_;
  std::vector<std::vector<int>> round_scores_;
  std::vector<std::vector<int>> memory_scores_;
  std::vector<int> in_play_points_;  // muggins: scored during the round
  int carried_ = 0;
  std::vector<bool> ready_;
};

}  // namespace stand_in
