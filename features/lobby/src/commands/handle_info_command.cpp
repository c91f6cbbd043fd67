/*
 * Takes the cached reply for the Info key and spreads its values over the models the lobby shares:
 * player, statistics, daily bonus, missions, free rewards, rate-us, badges and the stored country
 * code. Execute claims the reply, has it parsed and hands the result to Apply, which does the
 * writing. Apply is reached only with a fully parsed reply, so malformed data never leaves these
 * models half updated.
 */
#include "lobby/commands/handle_info_command.h"

#include <variant>

#include "core/log/debug.h"
#include "core/storage/persistent_storage_keys.h"
#include "lobby/protocol/player_info.h"

namespace lobby {

HandleInfoCommand::HandleInfoCommand(
    std::shared_ptr<core::IPlayerGlobalData> player,
    std::shared_ptr<IProfileStatisticsData> statistics, std::shared_ptr<IDailyBonus> daily_bonus,
    std::shared_ptr<IDailyMissions> daily_missions, std::shared_ptr<IFreeRewards> free_rewards,
    std::shared_ptr<IRateUsModel> rate_us, std::shared_ptr<collections::IInventory> inventory,
    std::shared_ptr<core::IBadgesInfo> badges, std::shared_ptr<core::IResponseCache> responses,
    std::shared_ptr<engine::Preferences> preferences)
    : player_(std::move(player)),
      statistics_(std::move(statistics)),
      daily_bonus_(std::move(daily_bonus)),
      daily_missions_(std::move(daily_missions)),
      free_rewards_(std::move(free_rewards)),
      rate_us_(std::move(rate_us)),
      inventory_(std::move(inventory)),
      badges_(std::move(badges)),
      responses_(std::move(responses)),
      preferences_(std::move(preferences)) {}

// Returns Failure without touching a model when the reply is absent, unsuccessful or already
// processed, so running the command again with no new reply does no harm to the values shown.
core::ExecutionResult HandleInfoCommand::Execute() {
  const auto key = core::ResponseKey::Info();
  auto cached = responses_->GetEventResponse(key);
  if (!cached || !cached->IsSuccessful() || cached->DidProcess()) {
    return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  }
  // The mark is set before parsing, so a malformed reply is used up as well: it is logged once,
  // and the next run stops at the check above.
  responses_->MarkProcessed(key);
  // The inventory is flagged as out of date even if the parsing below fails.
  inventory_->SetIsActualData(false);

  auto read = protocol::ReadPlayerInfo(cached->Value().get());
  // get_if gives null when the variant does not hold the error, so the std::get further down is
  // reached only after the error case has returned.
  if (const auto* error = std::get_if<protocol::PlayerInfoError>(&read)) {
    core::Debug::LogExceptionForVesperReport("Error handling " + key.ToString() +
                                             ": the player info is malformed: " + error->message);
    return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  }
  Apply(std::get<protocol::PlayerInfo>(read));
  return core::ExecutionResult::Success();
}

void HandleInfoCommand::Apply(const protocol::PlayerInfo& info) {
  player_->SetAvatarFrameName(info.avatar_frame);

  player_->SetCoinsBalance(info.coins);
  player_->SetTicketsBalance(info.tickets);
  player_->SetLevel(info.level);
  player_->SetExpToNextLevel(info.exp_to_next_level);
  player_->SetExpOnLevel(info.exp_on_level);
  player_->SetUsername(info.username);
  player_->SetAvatarUrl(info.avatar_url);
  player_->SetAccType(info.acc_type);
  player_->SetVipTimer(info.vip_timer);
  player_->SetPlayerId(info.player_id);
  player_->SetHasPermissionToCreateFourPlayerRoom(info.four_player_rooms);
  player_->SetWatchedAdForTournamentBoost(info.watched_ad_for_tournament_boost);

  // The order matters: entry 0 of the reply's statistics goes to quick games and entry 1 to
  // tournaments.
  IPlayerStatistics* blocks[] = {&statistics_->QuickGameStatistics(),
                                 &statistics_->TournamentStatistics()};
  // Bounded by both sides: with one entry the tournament block keeps its values, and entries past
  // the second are ignored.
  for (std::size_t i = 0; i < info.statistics.size() && i < 2; ++i) {
    const auto& read = info.statistics[i];
    blocks[i]->Games().Set(read.games);
    blocks[i]->Wins().Set(read.wins);
    // The rate is worked out here from the two counts of the same entry, so it cannot disagree
    // with them.
    blocks[i]->WinRate().Set(WinRate(read.games, read.wins));
  }

  daily_bonus_->SetTimerToReset(info.daily_bonus_timer);
  daily_bonus_->SetVipTimerToReset(info.vip_daily_bonus_timer);
  daily_bonus_->SetIsRequesting(false);
  daily_bonus_->SetIsVipRequesting(false);
  // The rows' rewards come from the settings reply; a row it did not give keeps what it shows.
  const auto& rewards = daily_bonus_->Rewards();
  // Row 0 feeds the plain bonus and row 1 the VIP one. The two size checks are separate, so a list
  // with one row updates the plain bonus only.
  if (rewards.size() > 0) {
    daily_bonus_->SetRewardType(rewards[0].RewardType());
    daily_bonus_->SetRewardValue(rewards[0].Value());
  }
  if (rewards.size() > 1) {
    daily_bonus_->SetVipRewardType(rewards[1].RewardType());
    daily_bonus_->SetVipRewardValue(rewards[1].Value());
  }

  daily_missions_->SetTimerToReset(info.daily_missions_timer);

  ApplyFreeRewards(info.free_rewards_level, info.free_rewards_timer, info.vip_timer);

  rate_us_->SetNeedToShow(info.rate_us);

  badges_->SetInventoryBadge(info.inventory_badge);
  badges_->SetCollectionBadge(info.collection_badge);

  // A nil country keeps the stored one: the advert controllers go on with the last known.
  if (info.country) {
    preferences_->SetString(core::PersistentStorageKeys::ISOCountryCode, *info.country);
  }
}

// Sets the state of each rung from the level, the timer and the VIP time left. With level 2, timer
// 0, no VIP time and five rungs of which only index 3 is VIP, rungs 0 and 1 become Collected, 2
// Ready, 3 Vip and 4 stays Unavailable. While the timer is above 0 no rung becomes Ready.
void HandleInfoCommand::ApplyFreeRewards(int level, int timer, int vip_time) {
  free_rewards_->SetCurrentLevel(level);
  free_rewards_->SetTimerToReset(timer);
  const auto& rungs = free_rewards_->Rewards().Items();
  for (std::size_t i = 0; i < rungs.size(); ++i) {
    auto& rung = *rungs[i];
    // Starting from Unavailable clears the state left by an earlier reply; the branches below only
    // override it.
    rung.SetRewardState(core::RewardState::Unavailable);
    const int index = static_cast<int>(i);
    // Tested before the level, so without VIP time a VIP rung shows as Vip wherever it lies on the
    // ladder.
    if (vip_time <= 0 && rung.IsVip()) {
      rung.SetRewardState(core::RewardState::Vip);
    } else if (timer <= 0) {
      if (index == level) rung.SetRewardState(core::RewardState::Ready);
      if (index < level) rung.SetRewardState(core::RewardState::Collected);
    }
  }
}

}  // namespace lobby
