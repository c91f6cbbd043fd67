#pragma once
// The daily bonus's commands: its two rewards from the settings reply (key 5, a JSON array:
// normal, then VIP), the collect request (39) of a row and its reply, applied only while the
// rewards popup's context is active. Frame loop only.

#include <cstdint>
#include <memory>

#include "core/analytics/analytic_events.h"
#include "core/commands/runnable_command.h"
#include "core/feature_signals/effect_signals.h"
#include "core/models/player_global_data.h"
#include "engine/container.h"
#include "engine/signal_bus.h"
#include "rewards/api/daily_bonus.h"
#include "wire/messaging/handle_response_command.h"
#include "wire/messaging/sender.h"

namespace rewards {

// The rows of the bonus: the index the request and reply carry.
inline constexpr std::int32_t kNormalBonusRow = 0;
inline constexpr std::int32_t kVipBonusRow = 1;

// A reply without key 5 or with text that does not parse leaves the rewards as they were.
class HandleDailyBonusSettingsCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, IDailyBonus>;
  HandleDailyBonusSettingsCommand(std::shared_ptr<core::IResponseCache> responses,
                                  std::shared_ptr<IDailyBonus> model)
      : HandleResponseCommand(std::move(responses), core::ResponseKey::Settings()),
        model_(std::move(model)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<IDailyBonus> model_;
};

// Marks the row requesting and sends 39 {0: index}.
class CollectDailyBonusRewardCommand final : public core::RunnableCommandWith<std::int32_t> {
 public:
  using Inject = engine::Inject<IDailyBonus, core::ISender>;
  CollectDailyBonusRewardCommand(std::shared_ptr<IDailyBonus> model,
                                 std::shared_ptr<core::ISender> sender)
      : model_(std::move(model)), sender_(std::move(sender)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::Popup_Rewards;
  }
  core::ExecutionResult Execute(std::int32_t index) override;

 private:
  std::shared_ptr<IDailyBonus> model_;
  std::shared_ptr<core::ISender> sender_;
};

// Ends both requesting states; on success restarts the collected row's countdown, makes its
// reward fly to the balance and reports the claim. Another row index changes nothing more.
class HandleCollectDailyBonusRewardCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, IDailyBonus, core::IPlayerGlobalData,
                                engine::SignalBus, core::IAnalyticEvents>;
  HandleCollectDailyBonusRewardCommand(std::shared_ptr<core::IResponseCache> responses,
                                       std::shared_ptr<IDailyBonus> model,
                                       std::shared_ptr<core::IPlayerGlobalData> player,
                                       std::shared_ptr<engine::SignalBus> bus,
                                       std::shared_ptr<core::IAnalyticEvents> analytics)
      : HandleResponseCommand(std::move(responses), core::ResponseKey::DailyBonus()),
        model_(std::move(model)),
        player_(std::move(player)),
        bus_(std::move(bus)),
        analytics_(std::move(analytics)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::Popup_Rewards;
  }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<IDailyBonus> model_;
  std::shared_ptr<core::IPlayerGlobalData> player_;
  std::shared_ptr<engine::SignalBus> bus_;
  std::shared_ptr<core::IAnalyticEvents> analytics_;
  // Refilled on every reply.
  core::OverlayAnimationSignal overlay_;
  core::BalanceAnimationSignal balance_;
};

}  // namespace rewards
