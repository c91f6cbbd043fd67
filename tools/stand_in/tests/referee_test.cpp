// The referee without sockets: scripted deals played out with hand-worked scores in every
// variant, the refusals, the time-outs and the sync view.

#include "stand_in/referee.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "stand_in/dominoes.h"

namespace stand_in {
namespace {

using Time = Referee::Time;

// Reads the digits at positions 0 and 2, so the text must be a three-character bone such as "5-6".
// A null or shorter text must not reach it.
int B(const std::string& text) {
  return dominoes::BoneOf(text[0] - '0', text[2] - '0');
}

// "6-6 5-6 ..." hands in seat order, then the boneyard; bones left out follow in id order.
std::vector<int> Deal(const std::string& text) {
  std::vector<int> order;
  std::istringstream in(text);
  for (std::string bone; in >> bone;) order.push_back(B(bone));
  // Adding the missing ids completes the set to 28, provided the text names no bone twice. The
  // two-seat draw deal lists 16 bones: 14 for the hands, then 3-4 and 0-1 at the head of the
  // boneyard, and 12 more are added here.
  for (int id = 0; id < dominoes::kBoneCount; ++id) {
    if (std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
  }
  return order;
}

// A negative `to` matches any recipient. The result points into `notices`, so it is void once that
// vector is reassigned, and it is null when nothing matches.
const Notice* Find(const std::vector<Notice>& notices, Notice::Kind kind, int to = -1) {
  for (const Notice& notice : notices) {
    if (notice.kind == kind && (to < 0 || notice.to == to)) return &notice;
  }
  return nullptr;
}

// The vectors run in seat order, with seat 1 at index 0. `winner` is a seat number, or 0 when a
// blocked round is tied.
struct RoundOutcome {
  int winner;
  std::vector<int> points;
  std::vector<int> memory;
  std::vector<int> pips_left;
};

// `deals` needs at least as many entries as `rounds`, because the test reads both with the same
// index.
struct ScoredCase {
  const char* name;
  Variant variant;
  int players;
  int final_score;
  std::vector<std::string> deals;  // one per round
  std::vector<RoundOutcome> rounds;
  std::vector<int> results;  // game over, per seat; empty while the game goes on
};

// Every round is played the way the server plays for a player whose time ran out: the first
// legal move in hand order, drawing from the lowest filled slot. docs/stand_in.md walks
// through the same rounds.
const ScoredCase kScoredCases[] = {
    {"block_lowest_hand_wins_the_blocked_round",
     Variant::kBlock,
     2,
     100,
     {"6-6 5-6 5-5 4-5 4-4 0-0 0-1  1-6 1-1 1-2 2-2 2-3 3-3 0-2"},
     {{1, {2, 0}, {0, 0}, {1, 2}}},
     {}},
    {"draw_the_player_who_goes_out_scores_the_rest",
     Variant::kDraw,
     2,
     15,
     {"6-6 5-6 5-5 4-4 3-3 2-2 1-1  0-6 0-0 0-2 0-3 0-4 0-5 2-3  3-4 0-1"},
     {{2, {0, 15}, {0, 0}, {15, 0}}},
     {1, 0}},
    {"muggins_scores_fives_in_play_and_the_rest_rounded",
     Variant::kMuggins,
     2,
     100,
     {"6-6 5-6 5-5 4-4 3-3 2-2 1-1  0-6 0-0 0-2 0-3 0-4 0-5 2-3  3-4 0-1"},
     {{2, {20, 20}, {0, 0}, {15, 0}}},
     {}},
    {"kozel_block_the_lightest_hand_scores_nothing",
     Variant::kKozel,
     4,
     101,
     {"3-4 4-4 3-3 4-5 5-6 2-6 0-5  0-1 1-1 5-5 3-6 1-3 0-0 0-2  2-4 6-6 2-2 1-6 0-6 2-3 1-4 "
      "0-3 1-2 0-4 4-6 1-5 2-5 3-5"},
     {{2, {19, 0, 15, 24}, {0, 0, 0, 0}, {19, 8, 15, 24}}},
     {}},
    {"pair_kozel_tied_block_is_remembered_and_the_next_losers_pay_it",
     Variant::kPairKozel,
     4,
     101,
     {"3-4 5-5 1-4 4-6 2-4 0-5 2-3  1-6 0-6 3-5 5-6 4-5 0-1 1-5  2-2 2-6 0-4 0-2 1-1 1-2 3-6  "
      "2-5 3-3 0-3 1-3 4-4 6-6 0-0",
      "3-4 4-4 3-3 4-5 5-6 2-6 0-5  0-1 1-1 5-5 3-6 1-3 0-0 0-2  2-4 6-6 2-2 1-6 0-6 2-3 1-4  "
      "0-3 1-2 0-4 4-6 1-5 2-5 3-5"},
     {{0, {0, 0, 0, 0}, {84, 84, 84, 84}, {20, 32, 22, 10}},
      {4, {102, 0, 102, 0}, {0, 0, 0, 0}, {6, 0, 12, 0}}},
     {1, 0, 1, 0}},
};

class RefereeScoring : public ::testing::TestWithParam<ScoredCase> {};

// Plays each case by time-outs alone, so the moves depend only on the scripted deal, then compares
// the end-of-round notice with the expected figures.
TEST_P(RefereeScoring, ScoresRoundsAndGamesAsWorkedByHand) {
  const ScoredCase& test = GetParam();
  RefereeRules rules;
  rules.variant = test.variant;
  rules.players = test.players;
  rules.final_score = test.final_score;
  Referee referee(rules, 1);
  Time now{0};
  std::vector<Notice> notices;
  for (std::size_t round = 0; round < test.rounds.size(); ++round) {
    // The deal must be scripted before StartGame or the last Ready, since these begin the round
    // that uses it.
    referee.ScriptNextDeal(Deal(test.deals[round]));
    if (round == 0) {
      notices = referee.StartGame(now);
    } else {
      // Each call replaces `notices`, so what remains is the answer to the last seat's Ready.
      for (int seat = 1; seat <= test.players; ++seat) notices = referee.Ready(seat, now);
    }
    const Notice* end = Find(notices, Notice::Kind::kEndRound);
    // Moving the clock by a full turn time makes the current turn run out at every step. The limit
    // of 200 turns a stalled round into a failed assertion instead of an endless loop.
    for (int step = 0; end == nullptr && step < 200; ++step) {
      now += rules.turn_time;
      notices = referee.Expire(now);
      end = Find(notices, Notice::Kind::kEndRound);
    }
    ASSERT_NE(end, nullptr) << "round " << round << " did not end";
    const RoundOutcome& expected = test.rounds[round];
    EXPECT_EQ(end->winner, expected.winner) << "round " << round;
    // In the muggins case seat 1 scores 5 after 5-6, 10 after 5-5 and 5 after 0-1, making 20. Seat
    // 2 scores 5 after 0-0 and then the 15 pips left in seat 1's hand, also 20.
    EXPECT_EQ(end->points, expected.points) << "round " << round;
    // In the first pair kozel round both sides hold 42 pips (20 + 22 and 32 + 10), so nobody
    // scores and 84 is remembered. In the next round seats 1 and 3 hold 6 + 12 = 18, and 18 + 84
    // gives each of them 102.
    EXPECT_EQ(end->memory, expected.memory) << "round " << round;
    std::vector<int> pips;
    for (const auto& hand : end->hands) {
      int sum = 0;
      for (int bone : hand) sum += dominoes::PipsOf(bone);
      pips.push_back(sum);
    }
    EXPECT_EQ(pips, expected.pips_left) << "round " << round;
  }
  // An empty `results` also demands that the game is still open: the state must be kRoundOver, not
  // kGameOver.
  if (test.results.empty()) {
    EXPECT_EQ(referee.State(), TableState::kRoundOver);
    return;
  }
  ASSERT_EQ(referee.State(), TableState::kGameOver);
  for (int seat = 1; seat <= test.players; ++seat) {
    // Game over is announced to each seat separately, and `notices` still holds the call that
    // ended the last round. A result of 0 is a win and 1 a loss: in the draw case seat 2 reaches
    // 15 and gets 0.
    const Notice* over = Find(notices, Notice::Kind::kGameOver, seat);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->result, test.results[static_cast<std::size_t>(seat - 1)]) << "seat " << seat;
  }
}

// The case names become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(HandWorked, RefereeScoring, ::testing::ValuesIn(kScoredCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Tests call Start first, which replaces the placeholder referee. `now_` stays at 1000 throughout,
// so a test passes later times as explicit offsets from it.
class RefereeTurns : public ::testing::Test {
 protected:
  // The draw round above: seat 1 leads 6-6, seat 2 answers 0-6.
  void Start(Variant variant = Variant::kDraw) {
    RefereeRules rules;
    rules.variant = variant;
    rules.turn_time = Time(20000);
    referee_ = Referee(rules, 7);
    referee_.ScriptNextDeal(
        Deal("6-6 5-6 5-5 4-4 3-3 2-2 1-1  0-6 0-0 0-2 0-3 0-4 0-5 2-3  3-4 0-1"));
    notices_ = referee_.StartGame(now_);
  }
  RefereeResult Play(int seat, const char* bone, const char* parent) {
    // The opening move has no parent and passes null, which becomes -1 here without reaching B.
    return referee_.Play(seat, {B(bone), parent == nullptr ? -1 : B(parent)}, now_);
  }

  Referee referee_{RefereeRules{}, 0};
  Time now_{1000};
  std::vector<Notice> notices_;
};

TEST_F(RefereeTurns, DealsStartsWithTheHighestDoubleAndOrdersTheTurnMessages) {
  Start();
  // Two StartGame notices, one per seat, come before the two turn messages. The later checks rely
  // on this order.
  ASSERT_EQ(notices_.size(), 4U);
  EXPECT_EQ(notices_[0].kind, Notice::Kind::kStartGame);
  EXPECT_EQ(notices_[0].to, 1);
  EXPECT_EQ(notices_[0].bones.size(), 7U);
  EXPECT_EQ(notices_[1].to, 2);
  // StartTurn to everyone, then the legal moves to the active seat only: the 6-6 alone.
  EXPECT_EQ(notices_[2].kind, Notice::Kind::kStartTurn);
  EXPECT_EQ(notices_[2].to, 0);
  EXPECT_EQ(notices_[2].seat, 1);
  EXPECT_EQ(notices_[2].seconds, 20);
  EXPECT_EQ(notices_[3].kind, Notice::Kind::kAvailableMoves);
  EXPECT_EQ(notices_[3].to, 1);
  // Seat 1 holds five more doubles, yet only the highest may lead.
  EXPECT_EQ(notices_[3].moves, (std::vector<PlacedMove>{{B("6-6"), -1}}));
  EXPECT_EQ(referee_.FilledSlots().size(), 14U);
}

TEST_F(RefereeTurns, RefusesWhatIsNotAllowedAndChangesNothing) {
  Start();
  struct Refused {
    int seat;
    const char* bone;
    const char* parent;
    Refusal refusal;
  };
  for (const Refused& refused : {Refused{2, "0-6", nullptr, Refusal::kNotYourTurn},
                                 Refused{1, "5-6", nullptr, Refusal::kIllegal},     // 6-6 leads
                                 Refused{1, "0-6", nullptr, Refusal::kIllegal}}) {  // not held
    RefereeResult result = Play(refused.seat, refused.bone, refused.parent);
    ASSERT_TRUE(result.refusal);
    EXPECT_EQ(*result.refusal, refused.refusal) << refused.bone;
    EXPECT_TRUE(result.notices.empty());
  }
  // Seat 1 can place 6-6, so it may not draw. For seat 2 the turn is checked first, giving
  // kNotYourTurn.
  EXPECT_EQ(*referee_.Take(1, 0, now_).refusal, Refusal::kMustPlace);
  EXPECT_EQ(*referee_.Take(2, 0, now_).refusal, Refusal::kNotYourTurn);
  // An empty chain after five refused calls shows that none of them left a bone on the table.
  EXPECT_TRUE(referee_.Chain().empty());

  // A legal move reaches every seat but its player, then the next turn starts.
  RefereeResult played = Play(1, "6-6", nullptr);
  ASSERT_FALSE(played.refusal);
  ASSERT_GE(played.notices.size(), 3U);
  EXPECT_EQ(played.notices[0].kind, Notice::Kind::kMove);
  EXPECT_EQ(played.notices[0].except, 1);
  EXPECT_EQ(played.notices[1].kind, Notice::Kind::kStartTurn);
  EXPECT_EQ(played.notices[1].seat, 2);
  EXPECT_EQ(*Play(2, "0-5", "6-6").refusal, Refusal::kIllegal);  // no 6 on it
  EXPECT_EQ(*Play(1, "5-6", "6-6").refusal, Refusal::kNotYourTurn);
  // No round: a stray Ready changes nothing, neither do moves after the round.
  EXPECT_TRUE(referee_.Ready(1, now_).empty());
}

TEST_F(RefereeTurns, DrawingAnnouncesTheBonesTakesSlotsAndRefusesMovesUntilDone) {
  Start();
  ASSERT_FALSE(Play(1, "6-6", nullptr).refusal);
  ASSERT_FALSE(Play(2, "0-6", "6-6").refusal);
  ASSERT_FALSE(Play(1, "5-6", "6-6").refusal);
  ASSERT_FALSE(Play(2, "0-0", "0-6").refusal);
  ASSERT_FALSE(Play(1, "5-5", "5-6").refusal);
  ASSERT_FALSE(Play(2, "0-2", "0-0").refusal);
  ASSERT_FALSE(Play(1, "2-2", "0-2").refusal);
  RefereeResult last = Play(2, "0-5", "5-5");  // ends 2-2 and 0: seat 1 holds no 2 or 0
  ASSERT_FALSE(last.refusal);
  const Notice* open = Find(last.notices, Notice::Kind::kOpenBoneyard);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->to, 1);
  // The announcement runs up to the first bone that fits: 3-4 joins neither the 2 nor the 0, while
  // 0-1 joins the 0.
  EXPECT_EQ(open->bones, (std::vector<int>{B("3-4"), B("0-1")}));
  EXPECT_EQ(referee_.State(), TableState::kOnBoneyard);
  // 4-4 would not fit 2-2 anyway, so this refusal shows that the duty to draw is checked before
  // the fit.
  EXPECT_EQ(*Play(1, "4-4", "2-2").refusal, Refusal::kMustDraw);

  RefereeResult first = referee_.Take(1, 9, now_);
  ASSERT_FALSE(first.refusal);
  ASSERT_EQ(first.notices.size(), 1U);
  EXPECT_EQ(first.notices[0].kind, Notice::Kind::kTake);
  EXPECT_EQ(first.notices[0].slot, 9);
  EXPECT_EQ(first.notices[0].except, 1);
  EXPECT_EQ(*referee_.Take(1, 9, now_).refusal, Refusal::kIllegal);  // slot emptied
  // The boneyard began with 14 slots, numbered 0 to 13, so 14 is out of range.
  EXPECT_EQ(*referee_.Take(1, 14, now_).refusal, Refusal::kIllegal);
  // The slot decides which place empties, not which bone comes. Slots 9 and 0 still give 3-4 and
  // then 0-1, the announced order.
  RefereeResult second = referee_.Take(1, 0, now_);
  ASSERT_FALSE(second.refusal);
  const Notice* moves = Find(second.notices, Notice::Kind::kAvailableMoves);
  ASSERT_NE(moves, nullptr);
  EXPECT_EQ(moves->moves, (std::vector<PlacedMove>{{B("0-1"), B("0-5")}}));
  EXPECT_EQ(referee_.FilledSlots().size(), 12U);
}

TEST_F(RefereeTurns, TimeOutPlaysTheFirstLegalMoveAndTellsThePlayerToo) {
  Start();
  // One millisecond early nothing happens and the deadline stays put. At exactly 20000 the turn
  // counts as expired.
  EXPECT_TRUE(referee_.Expire(now_ + Time(19999)).empty());
  ASSERT_EQ(*referee_.Deadline(), now_ + Time(20000));
  std::vector<Notice> played = referee_.Expire(now_ + Time(20000));
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played[0].kind, Notice::Kind::kMove);
  EXPECT_EQ(played[0].move, (PlacedMove{B("6-6"), -1}));
  EXPECT_EQ(played[0].except, 0);  // the player's own client hears it as well
  EXPECT_EQ(referee_.ActiveSeat(), 2);
}

TEST_F(RefereeTurns, TimeOutWhileDrawingTakesEveryAnnouncedBoneThenPlays) {
  Start();
  for (auto [seat, bone, parent] : {std::tuple{1, "6-6", ""},
                                    {2, "0-6", "6-6"},
                                    {1, "5-6", "6-6"},
                                    {2, "0-0", "0-6"},
                                    {1, "5-5", "5-6"},
                                    {2, "0-2", "0-0"},
                                    {1, "2-2", "0-2"},
                                    {2, "0-5", "5-5"}}) {
    // The opening entry uses "" for no parent, because a null there would give the tuple a member
    // type that the other entries' strings could not fill. It is turned back into null here.
    ASSERT_FALSE(Play(seat, bone, *parent ? parent : nullptr).refusal) << bone;
  }
  ASSERT_FALSE(referee_.Take(1, 3, now_).refusal);
  // One of the two announced bones is already drawn. This single call takes the other from the
  // lowest filled slot and plays it in the same answer.
  std::vector<Notice> notices = referee_.Expire(now_ + Time(20000));
  ASSERT_GE(notices.size(), 2U);
  EXPECT_EQ(notices[0].kind, Notice::Kind::kTake);
  EXPECT_EQ(notices[0].slot, 0);
  EXPECT_EQ(notices[0].except, 0);
  EXPECT_EQ(notices[1].kind, Notice::Kind::kMove);
  EXPECT_EQ(notices[1].move, (PlacedMove{B("0-1"), B("0-5")}));
}

TEST_F(RefereeTurns, SyncGivesTheSeatsViewAndTheTurnMessagesThatFollow) {
  Start(Variant::kMuggins);
  ASSERT_FALSE(Play(1, "6-6", nullptr).refusal);
  // With 5000 of the 20000 milliseconds gone, the repeated StartTurn must show the 15 seconds left
  // and not a fresh 20.
  const SyncView active = referee_.SyncFor(2, now_ + Time(5000));
  EXPECT_EQ(active.state, TableState::kReadyToPlace);
  EXPECT_EQ(active.hand.size(), 7U);
  EXPECT_EQ(active.hand_sizes, (std::vector<int>{6, 7}));
  EXPECT_EQ(active.chain, (std::vector<PlacedMove>{{B("6-6"), -1}}));
  EXPECT_EQ(active.filled_slots.size(), 14U);
  ASSERT_EQ(active.follow_up.size(), 2U);
  EXPECT_EQ(active.follow_up[0].kind, Notice::Kind::kStartTurn);
  // The repeated message goes to the syncing seat alone, unlike the original StartTurn, which was
  // sent to 0, meaning everyone.
  EXPECT_EQ(active.follow_up[0].to, 2);
  EXPECT_EQ(active.follow_up[0].seconds, 15);
  // The lone double's two open sides, each counting both halves, for the muggins preview.
  EXPECT_EQ(active.follow_up[0].ends, (std::vector<OpenEnd>{{B("6-6"), 6, 12}, {B("6-6"), 6, 12}}));
  EXPECT_EQ(active.follow_up[1].kind, Notice::Kind::kAvailableMoves);
  const SyncView waiting = referee_.SyncFor(1, now_);
  ASSERT_EQ(waiting.follow_up.size(), 1U);  // StartTurn only
}

TEST(RefereeEnds, FollowTheClientsPreviewOfMugginsCounts) {
  // Opening 2-3, then 3-5 on it: the 3 end is replaced, the 2 end stays: 2 + 5.
  std::vector<OpenEnd> ends = EndsAfter({}, {B("2-3"), -1});
  // The second argument is the number of bones placed so far, so it rises with each EndsAfter
  // step.
  EXPECT_EQ(EndsCount(ends, 1), 5);
  ends = EndsAfter(ends, {B("3-5"), B("2-3")});
  EXPECT_EQ(ends, (std::vector<OpenEnd>{{B("2-3"), 2, 2}, {B("3-5"), 5, 5}}));
  EXPECT_EQ(EndsCount(ends, 2), 7);
  ends = EndsAfter(ends, {B("5-5"), B("3-5")});
  // The 5-5 replaces the 5 end and counts both halves: 2 + 10.
  EXPECT_EQ(EndsCount(ends, 3), 12);
  // A lone 5-5 counts 10; 5-6 on it leaves the double at the other end: 10 + 6.
  ends = EndsAfter({}, {B("5-5"), -1});
  // A lone double has two open ends of 10 each, but the count must be 10 and not 20. The chain
  // length of 1 tells this case apart.
  EXPECT_EQ(EndsCount(ends, 1), 10);
  EXPECT_EQ(EndsCount(EndsAfter(ends, {B("5-6"), B("5-5")}), 2), 16);
}

}  // namespace
}  // namespace stand_in
