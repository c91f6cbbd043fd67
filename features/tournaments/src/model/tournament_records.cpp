/*
 * Answers what a boost costs and which boost is selected, and builds the record of a running
 * tournament from values moved into it. Lookups return false, 0 or null when nothing matches
 * instead of failing, so callers have to check for these.
 */
#include "tournaments/model/tournament_records.h"

#include <algorithm>

#include "core/localization/localization_manager.h"

namespace tournaments {

// Null entries in the bet are skipped, and an empty bet gives false.
bool WinBoost::DoesBetRequireAd() const {
  return std::any_of(bet_.begin(), bet_.end(), [](const auto& entry) {
    return entry != nullptr && entry->RewardType() == core::RewardType::RewardedAd;
  });
}

// Returns the first ticket entry, not a sum: a bet of 2 tickets followed by 3 tickets gives 2.
int WinBoost::TicketStake() const {
  for (const auto& entry : bet_) {
    if (entry != nullptr && entry->RewardType() == core::RewardType::Tickets) {
      return entry->Value();
    }
  }
  return 0;
}

// The translation reads the member game_mode_, because the parameter has been moved from by then.
// The member must therefore stay declared before game_mode_localized_.
OngoingTournament::OngoingTournament(std::string key, std::string name, std::string icon_address,
                                     std::string game_mode, int player_count, int max_score,
                                     std::vector<RewardsTableRow> rewards_table,
                                     WinBoosts available_boosts, int time_left, int total_players,
                                     PlayerTournamentPosition player_position)
    : key_(std::move(key)),
      name_(std::move(name)),
      icon_address_(std::move(icon_address)),
      game_mode_(std::move(game_mode)),
      game_mode_localized_(core::LocalizationManager::GetTranslation(game_mode_)),
      player_count_(player_count),
      max_score_(max_score),
      rewards_table_(std::move(rewards_table)),
      available_boosts_(std::move(available_boosts)),
      time_left_(time_left),
      total_players_(total_players),
      player_position_(std::move(player_position)) {}

std::shared_ptr<WinBoost> OngoingTournament::SelectedBoost() const {
  const int index = selected_boost_.Get();
  // With three boosts, indices 0 to 2 pass, while -1 and 3 give null.
  if (index < 0 || index >= static_cast<int>(available_boosts_.size())) return nullptr;
  return available_boosts_[static_cast<std::size_t>(index)];
}

}  // namespace tournaments
