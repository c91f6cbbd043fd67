/*
 * Picks a bot's moves by a greedy score and its boneyard slots and chat moments at random, from
 * the view it is handed.
 */
#include "stand_in/bot.h"

#include "stand_in/dominoes.h"

namespace stand_in {

PlacedMove Bot::ChooseMove(const BotView& view) {
  // The list of legal moves must not be empty.
  PlacedMove best = view.legal.front();
  int best_value = -1;
  for (const PlacedMove& move : view.legal) {
    // Doubling the pips lets the extra point only break ties: with six pips, a double gets 13,
    // another bone 12.
    int value = dominoes::PipsOf(move.bone) * 2 + (dominoes::IsDouble(move.bone) ? 1 : 0);
    if (view.variant == Variant::kMuggins) {
      // Counts the ends as they would stand after the move; a count of 10 adds 1000, outweighing
      // pips.
      const int count = EndsCount(EndsAfter(view.ends, move), view.chain_length + 1);
      if (count > 0 && count % 5 == 0) value += count * 100;
    }
    if (value > best_value) {
      best = move;
      best_value = value;
    }
  }
  return best;
}

int Bot::ChooseSlot(const BotView& view) {
  if (view.filled_slots.empty()) return -1;
  return view.filled_slots[Pick(view.filled_slots.size())];
}

bool Bot::WantsToChat(int one_in) {
  return one_in > 0 && std::uniform_int_distribution<int>(1, one_in)(random_) == 1;
}

std::size_t Bot::Pick(std::size_t count) {
  return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
}

}  // namespace stand_in
