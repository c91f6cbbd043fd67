#pragma once
// Applies the player-info event to the shared models, once per arrival. Frame loop only.
//
// Execute() takes the cached event: none, not successful or already applied gives
// Failure(Unspecified) and changes nothing. Otherwise it marks the event processed, marks the
// inventory stale and reads the payload strictly; a malformed payload is logged as a
// reportable error, changes no model and gives Failure(Unspecified) (it stays processed, so it
// is not retried until the server sends a new one). A sound payload is applied in this order,
// which is the order reactive subscribers see: the avatar frame; the player (coins, tickets,
// level, experience to next level, experience on level, name, avatar, account type, VIP time,
// player id, the two flags); the statistics; the daily bonus; the daily missions; the free
// rewards and their rung states; the rate-us flag; the badges; the country preference (not
// saved here: it reaches disk with the next save). Allowed in any context.

#include <memory>

#include "collections/api/inventory.h"
#include "core/commands/runnable_command.h"
#include "core/models/badges_info.h"
#include "core/models/player_global_data.h"
#include "engine/container.h"
#include "engine/preferences.h"
#include "lobby/models/daily_bonus.h"
#include "lobby/models/daily_missions.h"
#include "lobby/models/free_rewards.h"
#include "lobby/models/profile_statistics_data.h"
#include "lobby/models/rate_us_model.h"
#include "wire/messaging/handle_response_command.h"
#include "wire/messaging/response_cache.h"

namespace lobby {

namespace protocol {
struct PlayerInfo;
}

class HandleInfoCommand final : public core::RunnableCommand, public core::IResponseKeyProvider {
 public:
  using Inject = engine::Inject<core::IPlayerGlobalData, IProfileStatisticsData, IDailyBonus,
                                IDailyMissions, IFreeRewards, IRateUsModel, collections::IInventory,
                                core::IBadgesInfo, core::IResponseCache, engine::Preferences>;
  HandleInfoCommand(
      std::shared_ptr<core::IPlayerGlobalData> player,
      std::shared_ptr<IProfileStatisticsData> statistics, std::shared_ptr<IDailyBonus> daily_bonus,
      std::shared_ptr<IDailyMissions> daily_missions, std::shared_ptr<IFreeRewards> free_rewards,
      std::shared_ptr<IRateUsModel> rate_us, std::shared_ptr<collections::IInventory> inventory,
      std::shared_ptr<core::IBadgesInfo> badges, std::shared_ptr<core::IResponseCache> responses,
      std::shared_ptr<engine::Preferences> preferences);

  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ResponseKey GetResponseKey() const override { return core::ResponseKey::Info(); }

 private:
  void Apply(const protocol::PlayerInfo& info);
  void ApplyFreeRewards(int level, int timer, int vip_time);

  std::shared_ptr<core::IPlayerGlobalData> player_;
  std::shared_ptr<IProfileStatisticsData> statistics_;
  std::shared_ptr<IDailyBonus> daily_bonus_;
  std::shared_ptr<IDailyMissions> daily_missions_;
  std::shared_ptr<IFreeRewards> free_rewards_;
  std::shared_ptr<IRateUsModel> rate_us_;
  std::shared_ptr<collections::IInventory> inventory_;
  std::shared_ptr<core::IBadgesInfo> badges_;
  std::shared_ptr<core::IResponseCache> responses_;
  std::shared_ptr<engine::Preferences> preferences_;
};

}  // namespace lobby
