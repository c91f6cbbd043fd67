#pragma once
// Applies the quick-game settings of the cached Settings reply to the pregame model on every
// activation of the pregame scene, and restores the player's last set-up for the current
// player count, unless the settings text changed since it was stored: then both stored
// set-ups are deleted and the defaults apply ("draw", the first final score, the first bet).
// The step ends by firing SelectModeSignal with the resulting mode (keeping the final-score
// index) and OnUpdated. Frame loop only.
//
// Failures (Unspecified, model and preferences untouched): no cached reply, an unsuccessful
// one, no settings text under key 1, or a text that is not settings JSON. A stored set-up that
// is not a record, or names no known mode, counts as absent. A mode without final scores in
// the settings gets no options; a wanted bet or final score that is not offered falls back to
// the first. CurrentBetIndex reads -1 only during the step.

#include <memory>
#include <optional>
#include <string>

#include "core/commands/command_chain.h"
#include "core/commands/runnable_command.h"
#include "engine/container.h"
#include "engine/preferences.h"
#include "engine/signal_bus.h"
#include "matchmaking/commands/update_game_creation_command.h"
#include "matchmaking/commands/update_rewards_command.h"
#include "matchmaking/models/quick_game_pregame.h"
#include "matchmaking/models/quick_game_settings_data.h"
#include "matchmaking/signals/pregame_signals.h"
#include "wire/messaging/response_cache.h"

namespace matchmaking {

class HandleQuickGameSettingsCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<IQuickGamePregame, core::IResponseCache, engine::SignalBus,
                                UpdateRewardsCommand, engine::Preferences>;
  // The bus must declare SelectModeSignal.
  HandleQuickGameSettingsCommand(std::shared_ptr<IQuickGamePregame> pregame,
                                 std::shared_ptr<core::IResponseCache> responses,
                                 std::shared_ptr<engine::SignalBus> signal_bus,
                                 std::shared_ptr<UpdateRewardsCommand> update_rewards,
                                 std::shared_ptr<engine::Preferences> preferences)
      : pregame_(std::move(pregame)),
        responses_(std::move(responses)),
        signal_bus_(std::move(signal_bus)),
        update_rewards_(std::move(update_rewards)),
        preferences_(std::move(preferences)) {}

  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

  // The settings last applied.
  const std::optional<QuickGameSettingResponseData>& Settings() const { return settings_; }

 private:
  void Apply(const std::string& text, QuickGameSettingResponseData data);
  void RestoreOrReset(bool restore);

  std::shared_ptr<IQuickGamePregame> pregame_;
  std::shared_ptr<core::IResponseCache> responses_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<UpdateRewardsCommand> update_rewards_;
  std::shared_ptr<engine::Preferences> preferences_;
  std::optional<QuickGameSettingResponseData> settings_;
  SelectModeSignal select_mode_;
};

// The settings, then on success the game record.
class HandleQuickGameSettingsChain final : public core::CommandChain {
 public:
  using Inject = engine::Inject<HandleQuickGameSettingsCommand, UpdateGameCreationCommand>;
  HandleQuickGameSettingsChain(std::shared_ptr<HandleQuickGameSettingsCommand> handle,
                               std::shared_ptr<UpdateGameCreationCommand> update)
      : CommandChain(std::move(handle)) {
    ThenOnSuccess(std::move(update));
  }
};

}  // namespace matchmaking
