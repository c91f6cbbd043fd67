/*
 * Referees a dominoes game as a state machine with no clock of its own: the caller passes the time
 * in, and gets back notices to deliver. StartGame deals, BeginTurn opens a turn, and Play, Take or
 * Expire carry it on until EndRound scores the round. Ready from all seats, or Expire, then deals
 * the next round, until a total reaches the final score. The caller has to watch Deadline and call
 * Expire when it passes. Seats count from 1, so entry 0 of the per-seat vectors stands for no
 * player.
 */
#include "stand_in/referee.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "stand_in/dominoes.h"

namespace stand_in {

using dominoes::HalvesOf;
using dominoes::HasValue;
using dominoes::IsDouble;
using dominoes::PipsOf;

std::optional<Variant> ParseVariant(std::string_view name) {
  if (name == "draw") return Variant::kDraw;
  if (name == "block") return Variant::kBlock;
  if (name == "muggins") return Variant::kMuggins;
  if (name == "kozel") return Variant::kKozel;
  if (name == "pair_kozel") return Variant::kPairKozel;
  return std::nullopt;
}

const char* VariantName(Variant variant) {
  switch (variant) {
    case Variant::kDraw:
      return "draw";
    case Variant::kBlock:
      return "block";
    case Variant::kMuggins:
      return "muggins";
    case Variant::kKozel:
      return "kozel";
    case Variant::kPairKozel:
      return "pair_kozel";
  }
  return "draw";
}

// In the kozel variants points are penalties, so GameOverPlaces ranks the lowest total first.
bool ReachingFinalScoreLoses(Variant variant) {
  return variant == Variant::kKozel || variant == Variant::kPairKozel;
}

// No ends means an empty chain, where any bone may open with parent -1. Otherwise the parent names
// the bone to attach to, so a 2-5 that fits ends on two different bones gives two moves. The
// duplicate check matters after a lone double: 6-6 shows two equal ends of one bone, and a 6-4
// would be listed twice.
std::vector<PlacedMove> LegalMovesFor(const std::vector<int>& hand,
                                      const std::vector<OpenEnd>& ends) {
  std::vector<PlacedMove> moves;
  for (int bone : hand) {
    if (ends.empty()) {
      moves.push_back({bone, -1});
      continue;
    }
    for (const OpenEnd& end : ends) {
      const PlacedMove move{bone, end.bone};
      if (HasValue(bone, end.value) && std::find(moves.begin(), moves.end(), move) == moves.end()) {
        moves.push_back(move);
      }
    }
  }
  return moves;
}

namespace {
// A double at an end counts both halves: an open 5-5 scores 10, while a 3-5 showing its 3 scores
// 3.
OpenEnd EndOf(int bone, int value) {
  return {bone, value, IsDouble(bone) ? 2 * value : value};
}
}  // namespace

// The first bone opens both of its halves. A later one replaces the end it covers by its other
// half: 2-5 laid on a 5 leaves a 2. A move that matches no end leaves the ends as they were.
std::vector<OpenEnd> EndsAfter(const std::vector<OpenEnd>& ends, PlacedMove move) {
  if (ends.empty()) {
    const auto halves = HalvesOf(move.bone);
    return {EndOf(move.bone, halves.low), EndOf(move.bone, halves.high)};
  }
  std::vector<OpenEnd> after = ends;
  for (OpenEnd& end : after) {
    if (end.bone == move.parent && HasValue(move.bone, end.value)) {
      end = EndOf(move.bone, dominoes::OtherHalf(move.bone, end.value));
      // After a lone double both ends match the move, but the new bone covers just one of them.
      break;
    }
  }
  return after;
}

// A lone 5-5 counts 10, not 20. Once 5-2 is attached, the ends are the 2 and the 5-5, which gives
// 2 + 10 = 12.
int EndsCount(const std::vector<OpenEnd>& ends, std::size_t chain_length) {
  // A lone double shows two ends of one bone, but its pips count once.
  if (chain_length == 1 && ends.size() == 2 && ends[0].bone == ends[1].bone &&
      IsDouble(ends[0].bone)) {
    return ends[0].score;
  }
  int sum = 0;
  for (const OpenEnd& end : ends) sum += end.score;
  return sum;
}

namespace {

// Rounds to the nearest multiple of five with integer division: 12 becomes 14 / 5 * 5 = 10, and 13
// becomes 15 / 5 * 5 = 15.
int RoundToFive(int points) {
  return (points + 2) / 5 * 5;
}

}  // namespace

Referee::Referee(RefereeRules rules, std::uint64_t seed) : rules_(rules), random_(seed) {
  // Has to happen before the vectors are sized, since later loops run up to rules_.players and
  // index them by seat.
  rules_.players = std::clamp(rules_.players, 2, 4);
  const auto seats = static_cast<std::size_t>(rules_.players) + 1;
  hands_.assign(seats, {});
  totals_.assign(seats, 0);
  round_scores_.assign(seats, {});
  memory_scores_.assign(seats, {});
  in_play_points_.assign(seats, 0);
  ready_.assign(seats, false);
}

// Draw and muggins deal five bones each to three or four players, which leaves 28 - 4 * 5 = 8 to
// draw from at a full table. Seven each for four players uses up all 28, so kozel at four has an
// empty boneyard from the start.
int Referee::HandSize() const {
  const bool drawing_game = rules_.variant == Variant::kDraw || rules_.variant == Variant::kMuggins;
  return drawing_game && rules_.players > 2 ? 5 : 7;
}

bool Referee::DrawsFromBoneyard() const {
  return rules_.variant != Variant::kBlock;
}

// Partners sit opposite each other: seat 1 gives (1 + 1) % 4 + 1 = 3, and seat 4 gives 5 % 4 + 1 =
// 2. The pair comes back in ascending order. With fewer than four players, pair_kozel treats each
// seat as its own side.
std::vector<int> Referee::SideOf(int seat) const {
  if (rules_.variant == Variant::kPairKozel && rules_.players == 4) {
    const int partner = (seat + 1) % 4 + 1;
    return {std::min(seat, partner), std::max(seat, partner)};
  }
  return {seat};
}

// The order is dealt from the front: the first HandSize() bones go to seat 1, the next to seat 2
// and so on, and the rest form the stock in drawing order. It serves one deal, after which
// shuffling resumes.
void Referee::ScriptNextDeal(std::vector<int> order) {
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> all(dominoes::kBoneCount);
  std::iota(all.begin(), all.end(), 0);
  if (sorted != all) throw std::invalid_argument("a scripted deal names each of the 28 bones once");
  scripted_deal_ = std::move(order);
}

// Returns no notices and changes nothing while a game is going on; it works before the first game
// and after a finished one.
std::vector<Notice> Referee::StartGame(Time now) {
  std::vector<Notice> out;
  if (phase_ != Phase::kWaiting && phase_ != Phase::kGameOver) return out;
  for (auto& scores : round_scores_) scores.clear();
  for (auto& scores : memory_scores_) scores.clear();
  std::fill(totals_.begin(), totals_.end(), 0);
  carried_ = 0;
  // Deal increments the counter first, so the first round is number 0.
  round_ = -1;
  next_leader_ = 0;
  Deal(now, out);
  return out;
}

// Each seat's hand is announced before BeginTurn adds the turn notices, so clients know their
// bones before they are asked to act.
void Referee::Deal(Time now, std::vector<Notice>& out) {
  std::vector<int> order;
  if (scripted_deal_) {
    order = std::move(*scripted_deal_);
    scripted_deal_.reset();
  } else {
    order.resize(dominoes::kBoneCount);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random_);
  }
  ++round_;
  const auto hand_size = static_cast<std::size_t>(HandSize());
  std::size_t next = 0;
  for (int seat = 1; seat <= rules_.players; ++seat) {
    auto& hand = hands_[static_cast<std::size_t>(seat)];
    hand.assign(order.begin() + static_cast<std::ptrdiff_t>(next),
                order.begin() + static_cast<std::ptrdiff_t>(next + hand_size));
    next += hand_size;
  }
  // The undealt bones: the boneyard of the drawing games, set aside in "block".
  stock_.assign(order.begin() + static_cast<std::ptrdiff_t>(next), order.end());
  slots_.assign(stock_.size(), true);
  chain_.clear();
  ends_.clear();
  to_draw_ = 0;
  std::fill(in_play_points_.begin(), in_play_points_.end(), 0);
  std::fill(ready_.begin(), ready_.end(), false);
  for (int seat = 1; seat <= rules_.players; ++seat) {
    Notice deal;
    deal.kind = Notice::Kind::kStartGame;
    deal.to = seat;
    deal.bones = hands_[static_cast<std::size_t>(seat)];
    out.push_back(std::move(deal));
  }
  forced_opening_.reset();
  // Round 0 is led by the holder of the forced bone, and later rounds by the last winner. After a
  // round without a winner next_leader_ is 0, and the lead moves to the seat after the previous
  // leader.
  if (round_ == 0 || next_leader_ == 0) {
    leader_ = round_ == 0 ? FirstLeader() : NextSeat(leader_);
    if (round_ == 0) forced_opening_ = ForcedOpening();
  } else {
    leader_ = next_leader_;
  }
  BeginTurn(leader_, now, out);
}

// The holder of the highest double leads the first round with it; without doubles dealt, the
// holder of the heaviest bone leads with that bone.
std::optional<int> Referee::ForcedOpening() const {
  int best = -1;
  for (int seat = 1; seat <= rules_.players; ++seat) {
    for (int bone : Hand(seat)) {
      // Compares doubles first, then pips, then the bone number, so the result does not depend on
      // seat order. A 5-5 beats a 6-5 although it has fewer pips, and two plain bones of equal
      // pips are told apart by their number.
      const bool better =
          best < 0 || (IsDouble(bone) && !IsDouble(best)) ||
          (IsDouble(bone) == IsDouble(best) &&
           (PipsOf(bone) > PipsOf(best) || (PipsOf(bone) == PipsOf(best) && bone > best)));
      if (better) best = bone;
    }
  }
  return best < 0 ? std::nullopt : std::optional<int>(best);
}

int Referee::FirstLeader() const {
  const std::optional<int> bone = ForcedOpening();
  for (int seat = 1; seat <= rules_.players; ++seat) {
    const auto& hand = Hand(seat);
    if (bone && std::find(hand.begin(), hand.end(), *bone) != hand.end()) return seat;
  }
  return 1;
}

// While the forced opening stands, its holder has exactly one move and the other seats have none.
// An invalid seat gets an empty list.
std::vector<PlacedMove> Referee::LegalMoves(int seat) const {
  if (seat < 1 || seat > rules_.players) return {};
  if (chain_.empty() && forced_opening_) {
    const auto& hand = Hand(seat);
    if (std::find(hand.begin(), hand.end(), *forced_opening_) == hand.end()) return {};
    return {{*forced_opening_, -1}};
  }
  return LegalMovesFor(Hand(seat), ends_);
}

// True when no seat can move and nothing can be drawn. A boneyard with bones left prevents a block
// even if none of them fits, because the player must draw it empty first. In the block variant
// stock_ holds bones that are out of play, so it is not considered.
bool Referee::Blocked() const {
  if (chain_.empty()) return false;
  if (DrawsFromBoneyard() && !stock_.empty()) return false;
  for (int seat = 1; seat <= rules_.players; ++seat) {
    if (!LegalMovesFor(Hand(seat), ends_).empty()) return false;
  }
  return true;
}

// BeginTurn passes 0 as `to`, which is no seat, because that notice is not meant for one player;
// SyncFor passes the asking seat.
Notice Referee::StartTurnNotice(int to, Time now) const {
  Notice notice;
  notice.kind = Notice::Kind::kStartTurn;
  notice.to = to;
  notice.seat = active_;
  const auto left = std::max<std::int64_t>(0, (turn_deadline_ - now).count());
  // Rounds up, so a player does not see 0 while time remains: 2001 left gives 3000 / 1000 = 3, and
  // a passed deadline gives 0.
  notice.seconds = static_cast<int>((left + 999) / 1000);
  if (rules_.variant == Variant::kMuggins) notice.ends = ends_;
  return notice;
}

// Ends in one of four ways: the round is blocked, the seat may place, the seat must draw, or it
// passes and the next seat begins. The block test has to come before the turn is announced,
// otherwise clients would be told of a turn that never opens.
void Referee::BeginTurn(int seat, Time now, std::vector<Notice>& out) {
  // A full circle of passes is caught by the block test, so this recursion is bounded.
  active_ = seat;
  if (Blocked()) {
    EndRound(0, now, out);
    return;
  }
  // Set before the notice is built, because StartTurnNotice works out the remaining seconds from
  // it.
  turn_deadline_ = now + rules_.turn_time;
  out.push_back(StartTurnNotice(0, now));
  std::vector<PlacedMove> moves = LegalMoves(seat);
  if (!moves.empty()) {
    phase_ = Phase::kPlace;
    Notice notice;
    notice.kind = Notice::Kind::kAvailableMoves;
    notice.to = seat;
    notice.moves = std::move(moves);
    out.push_back(std::move(notice));
    return;
  }
  if (DrawsFromBoneyard() && !stock_.empty()) {
    // The player draws until a bone fits or the boneyard is empty; it is told them all now.
    to_draw_ = 0;
    // Counts up to and including the first bone that fits: if the third is the first to fit,
    // to_draw_ is 3. If none fits, the count covers the whole stock.
    for (int bone : stock_) {
      ++to_draw_;
      if (!LegalMovesFor({bone}, ends_).empty()) break;
    }
    // The phase must change before BonesToDraw is called, which returns nothing in other phases.
    phase_ = Phase::kDraw;
    Notice notice;
    notice.kind = Notice::Kind::kOpenBoneyard;
    notice.to = seat;
    notice.bones = BonesToDraw();
    out.push_back(std::move(notice));
    return;
  }
  Notice pass;
  pass.kind = Notice::Kind::kPass;
  pass.seat = seat;
  out.push_back(pass);
  BeginTurn(NextSeat(seat), now, out);
}

// A refusal leaves the state untouched and the notices empty. The phase is tested first, so a call
// between rounds reports kNoRound whatever the seat, and the legality check runs just for the
// active seat.
RefereeResult Referee::Play(int seat, PlacedMove move, Time now) {
  RefereeResult result;
  if (phase_ != Phase::kPlace && phase_ != Phase::kDraw) {
    result.refusal = Refusal::kNoRound;
  } else if (seat != active_) {
    result.refusal = Refusal::kNotYourTurn;
  } else if (phase_ == Phase::kDraw) {
    result.refusal = Refusal::kMustDraw;
  } else {
    const std::vector<PlacedMove> moves = LegalMoves(seat);
    if (std::find(moves.begin(), moves.end(), move) == moves.end()) {
      result.refusal = Refusal::kIllegal;
    } else {
      Apply(seat, move, now, false, result.notices);
    }
  }
  return result;
}

// Expects a move already found legal, since erasing a bone that is not in the hand would be
// undefined. Ends and chain are updated first because both the scoring and the next turn read
// them. `echo` is true when Expire plays for the seat; the player is then notified too, while
// after its own move it is left out.
void Referee::Apply(int seat, PlacedMove move, Time now, bool echo, std::vector<Notice>& out) {
  auto& hand = hands_[static_cast<std::size_t>(seat)];
  hand.erase(std::find(hand.begin(), hand.end(), move.bone));
  if (chain_.empty()) move.parent = -1;
  ends_ = EndsAfter(ends_, move);
  chain_.push_back(move);
  forced_opening_.reset();
  Notice notice;
  notice.kind = Notice::Kind::kMove;
  notice.seat = seat;
  notice.move = move;
  notice.except = echo ? 0 : seat;
  out.push_back(notice);
  // Scored before the empty-hand test, so the bone that ends the round still earns its points.
  // Opening with 5-5 brings 10; a count of 12 brings nothing.
  if (rules_.variant == Variant::kMuggins) {
    const int count = EndsCount(ends_, chain_.size());
    if (count > 0 && count % 5 == 0) in_play_points_[static_cast<std::size_t>(seat)] += count;
  }
  if (hand.empty()) {
    EndRound(seat, now, out);
  } else {
    BeginTurn(NextSeat(seat), now, out);
  }
}

// The phase stays kDraw until the number of bones fixed by BeginTurn has been taken, so the player
// cannot place in between even if a drawn bone fits.
RefereeResult Referee::Take(int seat, int slot, Time now) {
  RefereeResult result;
  if (phase_ != Phase::kPlace && phase_ != Phase::kDraw) {
    result.refusal = Refusal::kNoRound;
  } else if (seat != active_) {
    result.refusal = Refusal::kNotYourTurn;
  } else if (phase_ == Phase::kPlace) {
    result.refusal = Refusal::kMustPlace;
  } else if (slot < 0 || slot >= static_cast<int>(slots_.size()) ||
             !slots_[static_cast<std::size_t>(slot)]) {
    result.refusal = Refusal::kIllegal;
  } else {
    DrawOne(seat, slot, now, false, result.notices);
    if (to_draw_ == 0) AfterDraws(seat, now, result.notices);
  }
  return result;
}

// The slot just decides which place on the table empties; the bone itself comes from the front of
// the stock. That keeps the draws in the order the player was told when the boneyard opened. One
// slot and one bone go together, so the number of filled slots equals the size of the stock.
void Referee::DrawOne(int seat, int slot, Time, bool echo, std::vector<Notice>& out) {
  hands_[static_cast<std::size_t>(seat)].push_back(stock_.front());
  stock_.erase(stock_.begin());
  slots_[static_cast<std::size_t>(slot)] = false;
  --to_draw_;
  Notice notice;
  notice.kind = Notice::Kind::kTake;
  notice.seat = seat;
  notice.slot = slot;
  notice.except = echo ? 0 : seat;
  out.push_back(notice);
}

// Reached when the last drawn bone fits or the stock has run out. The deadline is not renewed, so
// drawing and placing share one turn time.
void Referee::AfterDraws(int seat, Time now, std::vector<Notice>& out) {
  std::vector<PlacedMove> moves = LegalMoves(seat);
  if (!moves.empty()) {
    phase_ = Phase::kPlace;
    Notice notice;
    notice.kind = Notice::Kind::kAvailableMoves;
    notice.to = seat;
    notice.moves = std::move(moves);
    out.push_back(std::move(notice));
    return;
  }
  Notice pass;
  pass.kind = Notice::Kind::kPass;
  pass.seat = seat;
  out.push_back(pass);
  BeginTurn(NextSeat(seat), now, out);
}

std::vector<Notice> Referee::Ready(int seat, Time now) {
  std::vector<Notice> out;
  if (phase_ != Phase::kRoundOver || seat < 1 || seat > rules_.players) return out;
  ready_[static_cast<std::size_t>(seat)] = true;
  // Starts at seat 1, because entry 0 is never set and would keep the round from starting.
  if (std::all_of(ready_.begin() + 1, ready_.end(), [](bool ready) { return ready; })) {
    Deal(now, out);
  }
  return out;
}

// Does nothing before the deadline. After it, a finished round is followed by a new deal without
// waiting for the missing seats; an overdue turn is completed by drawing what is due, then playing
// the first legal move or passing. The next turn gets its full time from `now`.
std::vector<Notice> Referee::Expire(Time now) {
  std::vector<Notice> out;
  const std::optional<Time> deadline = Deadline();
  if (!deadline || now < *deadline) return out;
  if (phase_ == Phase::kRoundOver) {
    Deal(now, out);
    return out;
  }
  const int seat = active_;
  while (phase_ == Phase::kDraw && to_draw_ > 0) {
    // Picks the lowest filled slot. One exists here, as to_draw_ does not exceed the stock and
    // each remaining bone has its slot.
    const auto slot = std::find(slots_.begin(), slots_.end(), true) - slots_.begin();
    DrawOne(seat, static_cast<int>(slot), now, true, out);
  }
  const std::vector<PlacedMove> moves = LegalMoves(seat);
  if (!moves.empty()) {
    Apply(seat, moves.front(), now, true, out);
    return out;
  }
  Notice pass;
  pass.kind = Notice::Kind::kPass;
  pass.seat = seat;
  out.push_back(pass);
  BeginTurn(NextSeat(seat), now, out);
  return out;
}

// There is no deadline before a game and after its end, which makes Expire a no-op then.
std::optional<Referee::Time> Referee::Deadline() const {
  switch (phase_) {
    case Phase::kPlace:
    case Phase::kDraw:
      return turn_deadline_;
    case Phase::kRoundOver:
      return ready_deadline_;
    default:
      return std::nullopt;
  }
}

TableState Referee::State() const {
  switch (phase_) {
    case Phase::kWaiting:
      return TableState::kWaitingForStart;
    case Phase::kPlace:
      return TableState::kReadyToPlace;
    case Phase::kDraw:
      return TableState::kOnBoneyard;
    case Phase::kRoundOver:
      return TableState::kRoundOver;
    case Phase::kGameOver:
      return TableState::kGameOver;
  }
  return TableState::kWaitingForStart;
}

std::vector<int> Referee::FilledSlots() const {
  std::vector<int> filled;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i]) filled.push_back(static_cast<int>(i));
  }
  return filled;
}

// Shrinks with each draw, since the front bone leaves the stock as to_draw_ falls by one. A player
// who syncs midway therefore sees just the bones still to come.
std::vector<int> Referee::BonesToDraw() const {
  if (phase_ != Phase::kDraw) return {};
  return {stock_.begin(), stock_.begin() + to_draw_};
}

int Referee::Total(int seat) const {
  return totals_.at(static_cast<std::size_t>(seat));
}

int Referee::PipsInHand(int seat) const {
  int pips = 0;
  for (int bone : Hand(seat)) pips += PipsOf(bone);
  return pips;
}

// An out_seat of 0 means a block. `points` and `memory` must arrive zeroed with one entry per seat
// plus entry 0, and `winner` becomes 0 if the round is undecided. Call it once per round, because
// it also changes carried_.
void Referee::ScoreRound(int out_seat, std::vector<int>& points, std::vector<int>& memory,
                         int& winner) {
  const int n = rules_.players;
  std::vector<int> pips(static_cast<std::size_t>(n) + 1, 0);
  int all_pips = 0;
  for (int seat = 1; seat <= n; ++seat) {
    pips[static_cast<std::size_t>(seat)] = PipsInHand(seat);
    all_pips += pips[static_cast<std::size_t>(seat)];
  }
  // Partners share their count: hands of 5 and 8 pips give 13 for both seats.
  auto side_pips = [&](int seat) {
    int sum = 0;
    for (int member : SideOf(seat)) sum += pips[static_cast<std::size_t>(member)];
    return sum;
  };
  // The side that won: the one that went out, else the unique lowest count of a block.
  winner = out_seat;
  int lowest = 0;
  if (winner == 0) {
    lowest = side_pips(1);
    for (int seat = 2; seat <= n; ++seat) lowest = std::min(lowest, side_pips(seat));
    std::vector<int> lowest_seats;
    for (int seat = 1; seat <= n; ++seat) {
      if (side_pips(seat) == lowest) lowest_seats.push_back(seat);
    }
    const std::vector<int> side = SideOf(lowest_seats.front());
    // Two partners always tie with each other, which is no draw; the winner stays 0 only if the
    // lowest count is found on more than one side.
    const bool one_side = std::all_of(lowest_seats.begin(), lowest_seats.end(), [&](int seat) {
      return std::find(side.begin(), side.end(), seat) != side.end();
    });
    if (one_side) {
      // The member with the lightest hand leads the next round.
      winner = lowest_seats.front();
      for (int seat : lowest_seats) {
        if (pips[static_cast<std::size_t>(seat)] < pips[static_cast<std::size_t>(winner)]) {
          winner = seat;
        }
      }
    }
  }

  if (!ReachingFinalScoreLoses(rules_.variant)) {
    // Points earned during play count for each seat, whether or not it won the round.
    if (rules_.variant == Variant::kMuggins) points = in_play_points_;
    if (winner != 0) {
      // Leaves out the winner's own pips, which it can still hold after a block. With 4 in the
      // winner's hand against 9 and 12, draw gives 21 points and muggins rounds that to 20.
      const int others = all_pips - pips[static_cast<std::size_t>(winner)];
      points[static_cast<std::size_t>(winner)] +=
          rules_.variant == Variant::kMuggins ? RoundToFive(others) : others;
    }
    return;
  }

  // Kozel: every side but the winner's writes down its own count; a block where every side
  // has the same count scores nothing and carries the pips to the next decided round.
  const bool all_tied = winner == 0 && [&] {
    for (int seat = 1; seat <= n; ++seat) {
      if (side_pips(seat) != lowest) return false;
    }
    return true;
  }();
  // Two players tied at 10 each carry 20; another tie at 7 each makes it 34, and memory shows that
  // running sum. If the next loser holds 15, it writes down 15 + 34 = 49 and the carry returns to
  // 0.
  if (all_tied) {
    carried_ += all_pips;
    for (int seat = 1; seat <= n; ++seat) memory[static_cast<std::size_t>(seat)] = carried_;
    return;
  }
  const std::vector<int> winning_side = winner != 0 ? SideOf(winner) : std::vector<int>{};
  for (int seat = 1; seat <= n; ++seat) {
    const bool won =
        std::find(winning_side.begin(), winning_side.end(), seat) != winning_side.end();
    const int count = side_pips(seat);
    // In a partial tie the seats with the lowest count write nothing and the others still do: with
    // 5, 5 and 9, just the third scores. In pair play both losing partners write down their shared
    // count.
    if (won || (winner == 0 && count == lowest)) continue;
    points[static_cast<std::size_t>(seat)] = count + carried_;
  }
  carried_ = 0;
}

// Totals have to be updated before GameOverPlaces reads them, and the round notice goes out ahead
// of any game-over notice. The lists in that notice start with seat 1, without the unused entry.
void Referee::EndRound(int out_seat, Time now, std::vector<Notice>& out) {
  const auto seats = static_cast<std::size_t>(rules_.players) + 1;
  std::vector<int> points(seats, 0);
  std::vector<int> memory(seats, 0);
  int winner = 0;
  ScoreRound(out_seat, points, memory, winner);
  Notice notice;
  notice.kind = Notice::Kind::kEndRound;
  notice.round = round_;
  notice.winner = winner;
  for (int seat = 1; seat <= rules_.players; ++seat) {
    const auto s = static_cast<std::size_t>(seat);
    round_scores_[s].push_back(points[s]);
    memory_scores_[s].push_back(memory[s]);
    totals_[s] += points[s];
    notice.hands.push_back(hands_[s]);
    notice.points.push_back(points[s]);
    notice.memory.push_back(memory[s]);
  }
  out.push_back(std::move(notice));
  // Deal reads this for the next lead; 0 stands for an undecided round.
  next_leader_ = winner;
  active_ = 0;
  if (GameOverPlaces()) {
    FinishGame(out);
    return;
  }
  phase_ = Phase::kRoundOver;
  std::fill(ready_.begin(), ready_.end(), false);
  ready_deadline_ = now + rules_.ready_wait;
}

// Gives nullopt until a total reaches the final score. A place is one more than the number of
// strictly better totals, so equal totals share it: where high is good, 100, 80, 80 and 50 become
// places 1, 2, 2 and 4.
std::optional<std::vector<int>> Referee::GameOverPlaces() const {
  const int n = rules_.players;
  bool reached = false;
  for (int seat = 1; seat <= n; ++seat) reached |= Total(seat) >= rules_.final_score;
  if (!reached) return std::nullopt;
  const bool lower_is_better = ReachingFinalScoreLoses(rules_.variant);
  std::vector<int> places(static_cast<std::size_t>(n) + 1, 0);
  for (int seat = 1; seat <= n; ++seat) {
    int better = 0;
    for (int other = 1; other <= n; ++other) {
      better += lower_is_better ? Total(other) < Total(seat) : Total(other) > Total(seat);
    }
    places[static_cast<std::size_t>(seat)] = better + 1;
  }
  return places;
}

// Call it just when GameOverPlaces has a value, as the result is dereferenced unchecked.
void Referee::FinishGame(std::vector<Notice>& out) {
  phase_ = Phase::kGameOver;
  const std::vector<int> places = *GameOverPlaces();
  std::vector<int> firsts;
  for (int seat = 1; seat <= rules_.players; ++seat) {
    if (places[static_cast<std::size_t>(seat)] == 1) firsts.push_back(seat);
  }
  for (int seat = 1; seat <= rules_.players; ++seat) {
    Notice notice;
    notice.kind = Notice::Kind::kGameOver;
    notice.to = seat;
    const std::vector<int> side = SideOf(seat);
    // Partners who are first together do not count as sharing. The result is 0 for a first place
    // held by one side, 2 if a rival side holds it too, and 1 for a seat that is not first.
    const bool shared_with_rival = std::any_of(firsts.begin(), firsts.end(), [&](int first) {
      return std::find(side.begin(), side.end(), first) == side.end();
    });
    if (places[static_cast<std::size_t>(seat)] != 1) {
      notice.result = 1;
    } else {
      notice.result = shared_with_rival ? 2 : 0;
    }
    notice.places.assign(places.begin() + 1, places.end());
    notice.points.assign(totals_.begin() + 1, totals_.end());
    out.push_back(std::move(notice));
  }
}

// Describes the table to one seat without changing anything. Other hands appear just as sizes, and
// a seat outside the game gets an empty hand.
SyncView Referee::SyncFor(int seat, Time now) const {
  SyncView view;
  view.round = std::max(round_, 0);
  view.state = State();
  if (seat >= 1 && seat <= rules_.players) view.hand = Hand(seat);
  for (int other = 1; other <= rules_.players; ++other) {
    view.hand_sizes.push_back(static_cast<int>(Hand(other).size()));
  }
  view.chain = chain_;
  view.filled_slots = FilledSlots();
  if (phase_ == Phase::kPlace || phase_ == Phase::kDraw) {
    // Repeats the turn notice with the time that is left now. The moves or the bones to draw are
    // added for the active seat alone, so no other player learns them.
    view.follow_up.push_back(StartTurnNotice(seat, now));
    if (seat == active_) {
      Notice notice;
      notice.to = seat;
      if (phase_ == Phase::kPlace) {
        notice.kind = Notice::Kind::kAvailableMoves;
        notice.moves = LegalMoves(seat);
      } else {
        notice.kind = Notice::Kind::kOpenBoneyard;
        notice.bones = BonesToDraw();
      }
      view.follow_up.push_back(std::move(notice));
    }
  }
  return view;
}

}  // namespace stand_in
