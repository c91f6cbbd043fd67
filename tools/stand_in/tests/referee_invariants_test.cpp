// Invariants of the referee over thousands of seeded bot games in every variant: the set stays
// 28 distinct bones, every legal move joins an open end, the scores add up, and games end.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>

#include "stand_in/bot_game.h"
#include "stand_in/dominoes.h"

namespace stand_in {
namespace {

// One run of the suite. `players` is the number of seats, numbered from 1, which Broken walks
// through in its loops.
struct Setting {
  Variant variant;
  int players;
};

// GoogleTest needs a distinct name for each parameter. Most variants run with both 2 and 4 seats,
// so the seat count is part of the name.
std::string Name(const ::testing::TestParamInfo<Setting>& info) {
  return std::string(VariantName(info.param.variant)) + "_" + std::to_string(info.param.players);
}

class RefereeInvariants : public ::testing::TestWithParam<Setting> {};

// Checks the table after a step; returns a description of the first broken invariant.
std::string Broken(const Referee& referee, const std::vector<Notice>& notices) {
  const int players = referee.rules().players;
  // A multiset keeps duplicates. A bone that sat in a hand and in the chain at once would count
  // twice and fail the comparison, where a plain set would hide it.
  std::multiset<int> bones(referee.Stock().begin(), referee.Stock().end());
  for (const PlacedMove& move : referee.Chain()) bones.insert(move.bone);
  for (int seat = 1; seat <= players; ++seat) {
    bones.insert(referee.Hand(seat).begin(), referee.Hand(seat).end());
  }
  std::multiset<int> all;
  for (int id = 0; id < dominoes::kBoneCount; ++id) all.insert(id);
  if (bones != all) return "the bones on the table are not the 28 of the set";
  // Taking a bone must empty exactly one slot, so both counts fall together.
  if (referee.FilledSlots().size() != referee.Stock().size()) return "slots and boneyard differ";

  for (int seat = 1; seat <= players; ++seat) {
    for (const PlacedMove& move : referee.LegalMoves(seat)) {
      if (referee.Chain().empty()) {
        // With an empty chain there is nothing to join, so -1 stands for no parent. The `continue`
        // skips the open-end search, which could not succeed.
        if (move.parent != -1) return "an opening move names a parent";
        continue;
      }
      const auto& ends = referee.Ends();
      // The parent alone is not enough: the same end must belong to the parent and show a value
      // the moved bone carries.
      const bool joins = std::any_of(ends.begin(), ends.end(), [&](const OpenEnd& end) {
        return end.bone == move.parent && dominoes::HasValue(move.bone, end.value);
      });
      if (!joins) return "a legal move joins no open end";
    }
  }
  // The open ends are ends of placed bones, with the score of their half.
  for (const OpenEnd& end : referee.Ends()) {
    // A double counts both halves. An end of 6-6 scores 12, while the 5 end of 3-5 scores 5.
    const int expected = dominoes::IsDouble(end.bone) ? 2 * end.value : end.value;
    if (end.score != expected || !dominoes::HasValue(end.bone, end.value)) {
      return "an open end counts wrongly";
    }
  }

  for (const Notice& notice : notices) {
    // `except` is 0 when every seat hears the move, as after a time-out; otherwise it must be the
    // mover's own seat.
    if (notice.kind == Notice::Kind::kMove && notice.except != 0 && notice.except != notice.seat) {
      return "a move is kept from somebody other than its player";
    }
    if (notice.kind == Notice::Kind::kEndRound) {
      int total_points = 0;
      for (int points : notice.points) total_points += points;
      if (total_points < 0) return "a round scored below zero";
    }
  }
  for (int seat = 1; seat <= players; ++seat) {
    const auto& rounds = referee.RoundScores(seat);
    // This holds from the first step on: with no finished rounds the sum is 0, so the total must
    // be 0 too.
    if (std::accumulate(rounds.begin(), rounds.end(), 0) != referee.Total(seat)) {
      return "a total is not the sum of its rounds";
    }
    for (int partner : referee.SideOf(seat)) {
      if (referee.Total(partner) != referee.Total(seat)) return "partners' totals differ";
    }
    if (referee.rules().variant == Variant::kMuggins) {
      for (int points : rounds) {
        // Zero passes as a multiple of five, so a round without points is accepted.
        if (points % 5 != 0) return "a muggins round score is not a multiple of five";
      }
    }
  }
  return {};
}

TEST_P(RefereeInvariants, HoldOverSeededBotGames) {
  const Setting setting = GetParam();
  constexpr int kGames = 400;
  for (std::uint64_t seed = 1; seed <= kGames; ++seed) {
    RefereeRules rules;
    rules.variant = setting.variant;
    rules.players = setting.players;
    rules.final_score = ReachingFinalScoreLoses(setting.variant) ? 101 : 100;
    std::string broken;
    const BotGameReport report =
        PlayBotGame(rules, seed, [&](const Referee& referee, const std::vector<Notice>& notices) {
          // Only the first message is kept and later steps go unchecked, so the failure names the
          // original break and not its after-effects.
          if (broken.empty()) broken = Broken(referee, notices);
        });
    // The seed is printed because it, with the variant and the seat count, picks out the game to
    // replay.
    ASSERT_TRUE(broken.empty()) << broken << " (seed " << seed << ")";
    ASSERT_TRUE(report.finished) << "seed " << seed << " did not end";
  }
}

// Nine settings of 400 games make 3600 games. Pair kozel appears only with 4 seats, which form two
// sides of two.
INSTANTIATE_TEST_SUITE_P(EveryVariant, RefereeInvariants,
                         ::testing::Values(Setting{Variant::kDraw, 2}, Setting{Variant::kDraw, 4},
                                           Setting{Variant::kBlock, 2}, Setting{Variant::kBlock, 4},
                                           Setting{Variant::kMuggins, 2},
                                           Setting{Variant::kMuggins, 4},
                                           Setting{Variant::kKozel, 2}, Setting{Variant::kKozel, 4},
                                           Setting{Variant::kPairKozel, 4}),
                         Name);

}  // namespace
}  // namespace stand_in
