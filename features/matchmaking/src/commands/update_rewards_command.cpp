/*
 * Rebuilds the shown rewards from the untouched server rewards, so running it again does not halve
 * them twice.
 */
#include "matchmaking/commands/update_rewards_command.h"

namespace matchmaking {

void UpdateRewardsCommand::Execute() {
  const bool two_players = pregame_->PlayersCount() == 2;
  for (auto& offer : pregame_->BetOffers()) {
    offer.rewards.clear();
    offer.rewards.reserve(offer.server_rewards.size());
    for (const auto& reward : offer.server_rewards) {
      core::Reward copy = reward.Clone();
      if (copy.RewardType() != core::RewardType::Packs && two_players) {
        // Integer division rounds down: 75 becomes 37. Packs skip this.
        copy.SetValue(copy.Value() / 2);
      }
      offer.rewards.push_back(std::move(copy));
    }
  }
}

}  // namespace matchmaking
