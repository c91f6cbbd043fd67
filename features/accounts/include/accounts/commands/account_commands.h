#pragma once
// What a successful sign-in and a sign-out do to the account record, and the road back to the
// login screen. Frame loop only; every command may run in any context.
//
// HandleGotUserInfoCommand: the record takes the provider's id, name, picture and type; an
//   e-mail is stored once per device (a stored one is never replaced); the record is written;
//   LoginCompletedSignal; the analytics login report with the type's name and success.
// UnbindUserInfoCommand: signs out at the stored account's provider (a social account only),
//   then the record becomes the guest record and is written.
// MoveToLoginScreenCommand: disconnects, hides every active scene, then shows
//   "Lobby_Background" and "Login".
// MoveToLoginScreenAfterLogoutChain: UnbindUserInfoCommand, then, whatever its result,
//   MoveToLoginScreenCommand.

#include <memory>
#include <string>

#include "accounts/social/social_manager.h"
#include "core/analytics/analytic_events.h"
#include "core/commands/command_chain.h"
#include "core/commands/runnable_command.h"
#include "core/feature_signals/account_signals.h"
#include "core/records/user_info.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/settings/client_info.h"
#include "engine/container.h"
#include "engine/preferences.h"
#include "engine/signal_bus.h"
#include "wire/connection/connection_tasks.h"

namespace accounts {

class HandleGotUserInfoCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::UserInfo, engine::SignalBus, core::IAnalyticEvents,
                                core::IClientInfo, engine::Preferences>;
  HandleGotUserInfoCommand(std::shared_ptr<core::UserInfo> user_info,
                           std::shared_ptr<engine::SignalBus> signal_bus,
                           std::shared_ptr<core::IAnalyticEvents> analytics,
                           std::shared_ptr<core::IClientInfo> client_info,
                           std::shared_ptr<engine::Preferences> preferences);
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  void SetArguments(const core::GotUserInfoSignal& signal) { arguments_ = signal; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::UserInfo> user_info_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<core::IAnalyticEvents> analytics_;
  std::shared_ptr<core::IClientInfo> client_info_;
  std::shared_ptr<engine::Preferences> preferences_;
  core::GotUserInfoSignal arguments_;
  core::LoginCompletedSignal completed_;
};

class UnbindUserInfoCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::UserInfo, SocialManager, engine::Preferences>;
  UnbindUserInfoCommand(std::shared_ptr<core::UserInfo> user_info,
                        std::shared_ptr<SocialManager> social_manager,
                        std::shared_ptr<engine::Preferences> preferences)
      : user_info_(std::move(user_info)),
        social_manager_(std::move(social_manager)),
        preferences_(std::move(preferences)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::UserInfo> user_info_;
  std::shared_ptr<SocialManager> social_manager_;
  std::shared_ptr<engine::Preferences> preferences_;
};

class MoveToLoginScreenCommand final : public core::RunnableCommand {
 public:
  using Inject =
      engine::Inject<core::SceneTransitionController, core::connection::IConnectionTasks>;
  MoveToLoginScreenCommand(std::shared_ptr<core::SceneTransitionController> scenes,
                           std::shared_ptr<core::connection::IConnectionTasks> connection)
      : scenes_(std::move(scenes)), connection_(std::move(connection)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<core::connection::IConnectionTasks> connection_;
};

class MoveToLoginScreenAfterLogoutChain final : public core::CommandChain {
 public:
  using Inject = engine::Inject<UnbindUserInfoCommand, MoveToLoginScreenCommand>;
  MoveToLoginScreenAfterLogoutChain(std::shared_ptr<UnbindUserInfoCommand> unbind,
                                    std::shared_ptr<MoveToLoginScreenCommand> move)
      : core::CommandChain(std::move(unbind)) {
    Then(std::move(move));
  }
};

}  // namespace accounts
