#pragma once
// The login screen's commands. Frame loop only.
//
// Start of the scene (ConnectToLobbyAfterCheckIfUserLoggedInChain, on every activation):
//   LogoAnimationCommand: the first time in the run, IsLogoAnimating for logo_pause; later
//     activations go straight on. Always succeeds.
//   then, whatever it returned, CheckIfUserLoggedInCommand: starts the advertising consent flow
//     without waiting for it; succeeds when the connection was lost or the stored account is a
//     social one; otherwise shows the buttons (Idle) and fails, so that a guest always presses
//     the guest button.
//   then, on success only, ConnectToLobbyAfterLoginCommand: Connecting, and the connection
//     manager joins the lobby with the stored account.
// LoginScreenAuthenticationCommand: Connecting while a provider signs in (true), Idle after a
//   failed sign-in (false).
// TryReconnectingCommand (login context only): after a lost connection, one JoinLobby; when
//   the connection is still lost reconnect_wait later, a disconnect and the no-connection
//   message, whose button runs it again.

#include <memory>

#include "accounts/login/login_screen_model.h"
#include "accounts/services/advertising_consent.h"
#include "core/commands/async_command.h"
#include "core/commands/command_chain.h"
#include "core/commands/runnable_command.h"
#include "core/records/user_info.h"
#include "engine/cancellation.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/signal_bus.h"
#include "wire/connection/connection_tasks.h"

namespace accounts {

struct LoginTimings {
  engine::Seconds logo_pause{0.3};
  engine::Seconds reconnect_wait{10.0};
};

class LogoAnimationCommand final : public core::RunnableAsyncCommand {
 public:
  using Inject = engine::Inject<ILoginScreenModel, engine::FrameLoop, LoginTimings>;
  LogoAnimationCommand(std::shared_ptr<ILoginScreenModel> model,
                       std::shared_ptr<engine::FrameLoop> loop,
                       std::shared_ptr<LoginTimings> timings)
      : model_(std::move(model)), loop_(std::move(loop)), timings_(std::move(timings)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  void SetScope(engine::CancellationToken scope) { scope_ = std::move(scope); }
  engine::Task<core::ExecutionResult> Execute() override;

 private:
  std::shared_ptr<ILoginScreenModel> model_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<LoginTimings> timings_;
  engine::CancellationToken scope_;
};

class CheckIfUserLoggedInCommand final : public core::RunnableCommand {
 public:
  using Inject =
      engine::Inject<core::UserInfo, ILoginScreenModel, engine::SignalBus, IAdvertisingConsent>;
  CheckIfUserLoggedInCommand(std::shared_ptr<core::UserInfo> user_info,
                             std::shared_ptr<ILoginScreenModel> model,
                             std::shared_ptr<engine::SignalBus> signal_bus,
                             std::shared_ptr<IAdvertisingConsent> consent)
      : user_info_(std::move(user_info)),
        model_(std::move(model)),
        signal_bus_(std::move(signal_bus)),
        consent_(std::move(consent)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  void StartConsentFlow();

  std::shared_ptr<core::UserInfo> user_info_;
  std::shared_ptr<ILoginScreenModel> model_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<IAdvertisingConsent> consent_;
  std::shared_ptr<engine::Disposable> consent_wait_ = std::make_shared<engine::Disposable>();
};

class ConnectToLobbyAfterLoginCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::connection::IConnectionTasks, ILoginScreenModel>;
  ConnectToLobbyAfterLoginCommand(std::shared_ptr<core::connection::IConnectionTasks> connection,
                                  std::shared_ptr<ILoginScreenModel> model)
      : connection_(std::move(connection)), model_(std::move(model)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::connection::IConnectionTasks> connection_;
  std::shared_ptr<ILoginScreenModel> model_;
};

class LoginScreenAuthenticationCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<ILoginScreenModel>;
  explicit LoginScreenAuthenticationCommand(std::shared_ptr<ILoginScreenModel> model)
      : model_(std::move(model)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  void SetAuthProcess(bool auth_process) { auth_process_ = auth_process; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<ILoginScreenModel> model_;
  bool auth_process_ = false;
};

class TryReconnectingCommand final : public core::RunnableAsyncCommand {
 public:
  using Inject =
      engine::Inject<ILoginScreenModel, engine::SignalBus, core::connection::IConnectionTasks,
                     engine::FrameLoop, LoginTimings>;
  TryReconnectingCommand(std::shared_ptr<ILoginScreenModel> model,
                         std::shared_ptr<engine::SignalBus> signal_bus,
                         std::shared_ptr<core::connection::IConnectionTasks> connection,
                         std::shared_ptr<engine::FrameLoop> loop,
                         std::shared_ptr<LoginTimings> timings)
      : model_(std::move(model)),
        signal_bus_(std::move(signal_bus)),
        connection_(std::move(connection)),
        loop_(std::move(loop)),
        timings_(std::move(timings)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::LoginScreen;
  }
  void SetScope(engine::CancellationToken scope) { scope_ = std::move(scope); }
  engine::Task<core::ExecutionResult> Execute() override;

 private:
  std::shared_ptr<ILoginScreenModel> model_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<core::connection::IConnectionTasks> connection_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<LoginTimings> timings_;
  engine::CancellationToken scope_;
};

class ConnectToLobbyAfterCheckIfUserLoggedInChain final : public core::CommandChain {
 public:
  using Inject = engine::Inject<LogoAnimationCommand, CheckIfUserLoggedInCommand,
                                ConnectToLobbyAfterLoginCommand>;
  ConnectToLobbyAfterCheckIfUserLoggedInChain(
      std::shared_ptr<LogoAnimationCommand> logo, std::shared_ptr<CheckIfUserLoggedInCommand> check,
      std::shared_ptr<ConnectToLobbyAfterLoginCommand> connect);
};

}  // namespace accounts
