// Wall time of bot-only games against the referee, per variant and player count:
//   stand_in_bot_games_bench [games]     (1000 by default)
// No sockets and no think times: what the referee and the bots cost.

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "stand_in/bot_game.h"

int main(int argc, char** argv) {
  using namespace stand_in;
  // Text that is not a number reads as 0, and every row then shows zero rounds and actions.
  const int games = argc > 1 ? std::atoi(argv[1]) : 1000;
  struct Setting {
    Variant variant;
    int players;
  };
  const Setting settings[] = {
      {Variant::kDraw, 2},  {Variant::kDraw, 4},    {Variant::kBlock, 2},
      {Variant::kBlock, 4}, {Variant::kMuggins, 2}, {Variant::kMuggins, 4},
      {Variant::kKozel, 2}, {Variant::kKozel, 4},   {Variant::kPairKozel, 4}};
  std::printf("%-12s %7s %6s %9s %9s %12s\n", "variant", "players", "games", "rounds", "actions",
              "wall ms");
  for (const Setting& setting : settings) {
    RefereeRules rules;
    rules.variant = setting.variant;
    rules.players = setting.players;
    rules.final_score = ReachingFinalScoreLoses(setting.variant) ? 101 : 100;
    long rounds = 0;
    long actions = 0;
    int unfinished = 0;
    // The clock starts once the rules are set and is read before the row is printed, so console
    // output is not timed.
    const auto start = std::chrono::steady_clock::now();
    for (int game = 0; game < games; ++game) {
      // Seeds run from 1 to `games` in every row, so all settings share one seed sequence and a
      // rerun repeats it.
      const BotGameReport report = PlayBotGame(rules, static_cast<std::uint64_t>(game) + 1);
      rounds += report.rounds;
      actions += report.actions;
      // A game stopped by the action limit still adds its rounds and actions to the totals.
      unfinished += report.finished ? 0 : 1;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The time covers the whole batch: 250.0 ms for 1000 games is 0.25 ms a game.
    std::printf("%-12s %7d %6d %9ld %9ld %12.1f%s\n", VariantName(setting.variant), setting.players,
                games, rounds, actions, ms, unfinished ? "  (some unfinished)" : "");
  }
  return 0;
}
