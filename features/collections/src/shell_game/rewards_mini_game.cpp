/*
 * Publishes the rewards of the shell at a given index to subscribers, ignoring an index outside
 * the list.
 */
#include "collections/shell_game/rewards_mini_game.h"

namespace collections {

void RewardsMiniGame::FillSelectedShellWithContentAt(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= shells_.Count()) return;
  selected_.OnNext(shells_[static_cast<std::size_t>(index)].rewards);
}

}  // namespace collections
