#include "matchmaking/commands/update_rewards_command.h"

namespace matchmaking {

void UpdateRewardsCommand::Execute() {
  auto& scaled = pregame_->RewardsData();
  scaled.clear();
  const bool two_players = pregame_->PlayersCount() == 2;
  for (const auto& rewards : pregame_->RewardsDataCache()) {
    RewardList copies;
    copies.reserve(rewards.size());
    for (const auto& reward : rewards) {
      core::Reward copy = reward.Clone();
      if (copy.RewardType() != core::RewardType::Packs && two_players) {
        copy.SetValue(copy.Value() / 2);
      }
      copies.push_back(std::move(copy));
    }
    scaled.push_back(std::move(copies));
  }
}

}  // namespace matchmaking
