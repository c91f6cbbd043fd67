#pragma once
// The free rewards' commands: the ladder from the settings reply (key 3, a JSON array), the
// collection of the current rung by the "_free" advert, and the current rung's readiness as
// adverts load. None reads a rung outside the ladder. Frame loop only.

#include <memory>
#include <tuple>

#include "core/adverts/rewarded_advert.h"
#include "core/commands/async_command.h"
#include "core/models/player_global_data.h"
#include "engine/container.h"
#include "engine/signal_bus.h"
#include "rewards/api/free_rewards.h"
#include "wire/messaging/handle_response_command.h"

namespace rewards {

// The advert placement that pays a free-rewards rung.
inline constexpr const char* kFreeRewardPlacement = "_free";

// Replaces the ladder; a rung's first state: Vip for VIP rungs, else Ready at the current
// level, Collected below it, Unavailable above. A reply without key 3 or with text that does
// not parse leaves the ladder as it was.
class HandleFreeRewardsSettingsCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, FreeRewards>;
  HandleFreeRewardsSettingsCommand(std::shared_ptr<core::IResponseCache> responses,
                                   std::shared_ptr<FreeRewards> model)
      : HandleResponseCommand(std::move(responses), core::ResponseKey::Settings()),
        model_(std::move(model)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<FreeRewards> model_;
};

// Announces the current rung as the one collected (through -1, so a repeat is seen), keeps its
// reward and the balance expected after it, and shows the advert; an advert that ends with the
// reward makes it fly to the balance. Fails, showing nothing, while the current level names no
// rung of the ladder.
class CollectFreeRewardCommand final : public core::RunnableAsyncCommand {
 public:
  using Inject = engine::Inject<FreeRewards, core::IPlayerGlobalData, core::IShowRewardedAd,
                                engine::SignalBus>;
  CollectFreeRewardCommand(std::shared_ptr<FreeRewards> model,
                           std::shared_ptr<core::IPlayerGlobalData> player,
                           std::shared_ptr<core::IShowRewardedAd> advert,
                           std::shared_ptr<engine::SignalBus> bus)
      : model_(std::move(model)),
        player_(std::move(player)),
        advert_(std::move(advert)),
        bus_(std::move(bus)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  engine::Task<core::ExecutionResult> Execute() override;

 private:
  std::shared_ptr<FreeRewards> model_;
  std::shared_ptr<core::IPlayerGlobalData> player_;
  std::shared_ptr<core::IShowRewardedAd> advert_;
  std::shared_ptr<engine::SignalBus> bus_;
};

// The current rung is Ready while an advert is loaded, else Unavailable; nothing changes while
// the countdown runs or the level names no rung.
class UpdateFreeRewardStateCommand final : public IUpdateFreeRewardStateCommand {
 public:
  using Interfaces = std::tuple<IUpdateFreeRewardStateCommand>;
  using Inject = engine::Inject<FreeRewards>;
  explicit UpdateFreeRewardStateCommand(std::shared_ptr<FreeRewards> model)
      : model_(std::move(model)) {}
  void Run(bool is_loaded) override;

 private:
  std::shared_ptr<FreeRewards> model_;
};

}  // namespace rewards
