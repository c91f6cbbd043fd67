/*
 * Plays a whole game between bots against a Referee, on a simulated clock and without waiting.
 * Each action goes through one step that counts it, advances the time and shows the notices to the
 * observer, until the game ends or the action limit is reached.
 */
#include "stand_in/bot_game.h"

#include <vector>

#include "stand_in/bot.h"

namespace stand_in {

BotGameReport PlayBotGame(const RefereeRules& rules, std::uint64_t seed,
                          const BotGameObserver& observer, int action_limit) {
  Referee referee(rules, seed);
  std::vector<Bot> bots;
  // Seats count from 1, so an unused bot at index 0 lets the seat number index the vector
  // directly.
  for (int seat = 0; seat <= referee.rules().players; ++seat) {
    bots.emplace_back(seed * 31 + static_cast<std::uint64_t>(seat));
  }
  Referee::Time now{0};
  BotGameReport report;
  auto step = [&](std::vector<Notice> notices) {
    ++report.actions;
    now += Referee::Time(250);
    if (observer) observer(referee, notices);
  };
  step(referee.StartGame(now));
  while (report.actions < action_limit) {
    const TableState state = referee.State();
    if (state == TableState::kGameOver) {
      report.finished = true;
      break;
    }
    if (state == TableState::kRoundOver) {
      ++report.rounds;
      // The limit is not tested between these calls, so report.actions can end slightly above it.
      for (int seat = 1; seat <= referee.rules().players; ++seat) step(referee.Ready(seat, now));
      continue;
    }
    const int seat = referee.ActiveSeat();
    Bot& bot = bots[static_cast<std::size_t>(seat)];
    BotView view;
    view.variant = referee.rules().variant;
    view.hand = referee.Hand(seat);
    view.ends = referee.Ends();
    view.chain_length = referee.Chain().size();
    view.filled_slots = referee.FilledSlots();
    if (state == TableState::kOnBoneyard) {
      step(referee.Take(seat, bot.ChooseSlot(view), now).notices);
    } else {
      view.legal = referee.LegalMoves(seat);
      step(referee.Play(seat, bot.ChooseMove(view), now).notices);
    }
  }
  // The last action allowed may have ended the game after the loop's own check.
  if (referee.State() == TableState::kGameOver) report.finished = true;
  // The loop leaves on kGameOver without counting that round.
  report.rounds += referee.State() == TableState::kGameOver ? 1 : 0;
  return report;
}

}  // namespace stand_in
