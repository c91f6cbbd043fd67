#pragma once
// Reports the player's current level as a new level to the analytics. Allowed in any context.
// Frame loop only.

#include <memory>

#include "core/analytics/analytic_events.h"
#include "core/commands/runnable_command.h"
#include "core/models/player_global_data.h"
#include "engine/container.h"

namespace lobby {

class SendLevelAsNewToAnalyticsCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::IPlayerGlobalData, core::IAnalyticEvents>;
  SendLevelAsNewToAnalyticsCommand(std::shared_ptr<core::IPlayerGlobalData> player,
                                   std::shared_ptr<core::IAnalyticEvents> analytics)
      : player_(std::move(player)), analytics_(std::move(analytics)) {}

  core::ExecutionResult Execute() override {
    analytics_->PlayerNewLevel(player_->Level());
    return core::ExecutionResult::Success();
  }
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<core::IPlayerGlobalData> player_;
  std::shared_ptr<core::IAnalyticEvents> analytics_;
};

}  // namespace lobby
