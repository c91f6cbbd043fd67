/*
 * Holds the steps of the login screen as commands that work on a model and answer with an
 * execution result. The chain at the end plays the logo pause, then checks the account, and joins
 * the lobby when that check succeeds. While the connection is intact, an account of type Custom
 * makes the check fail, which leaves the screen idle instead of connecting.
 */
#include "accounts/login/login_commands.h"

#include <exception>

#include "accounts/models/auth_type.h"
#include "engine/log.h"
#include "engine/task_delays.h"
#include "kit/system_message/system_message_presets.h"

namespace accounts {

// The pause runs while the animating flag is raised; a logo already animated goes straight to the
// final flags.
engine::Task<core::ExecutionResult> LogoAnimationCommand::Execute() {
  if (!model_->LogoAnimated()) {
    model_->SetIsLogoAnimating(true);
    co_await engine::Delay(*loop_, timings_->logo_pause, scope_);
  }
  model_->SetLogoAnimated(true);
  model_->SetIsLogoAnimating(false);
  co_return core::ExecutionResult::Success();
}

core::ExecutionResult CheckIfUserLoggedInCommand::Execute() {
  StartConsentFlow();
  if (model_->LostConnection() || user_info_->acc_type != static_cast<int>(AuthType::Custom)) {
    return core::ExecutionResult::Success();
  }
  model_->SetLoginScreenState(LoginScreenState::Idle);
  return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
}

void CheckIfUserLoggedInCommand::StartConsentFlow() {
  // Subscribed before the update is asked for, so an update that ends at once is not missed.
  // Its outcome is not used here, and a failure inside it ends only the consent flow.
  try {
    auto wait = consent_wait_;
    *wait = consent_->OnConsentUpdated([wait] {
      // Moved out of the holder first, so this local owns the subscription while it is being
      // disposed.
      auto ended = std::move(*wait);
      ended.Dispose();
    });
    consent_->UpdateConsent();
  } catch (const std::exception& e) {
    engine::Log::Channel("login").Error("Advertising consent failed: {}", e.what());
  }
}

core::ExecutionResult ConnectToLobbyAfterLoginCommand::Execute() {
  model_->SetLoginScreenState(LoginScreenState::Connecting);
  connection_->JoinLobby();
  return core::ExecutionResult::Success();
}

core::ExecutionResult LoginScreenAuthenticationCommand::Execute() {
  model_->SetLoginScreenState(auth_process_ ? LoginScreenState::Connecting
                                            : LoginScreenState::Idle);
  return core::ExecutionResult::Success();
}

// Success is returned whether or not the connection came back; a failed attempt shows as a
// disconnect and a message. The model is asked again after one fixed wait, not watched during it.
engine::Task<core::ExecutionResult> TryReconnectingCommand::Execute() {
  if (!model_->LostConnection()) co_return core::ExecutionResult::Success();
  connection_->JoinLobby();
  co_await engine::Delay(*loop_, timings_->reconnect_wait, scope_);
  if (model_->LostConnection()) {
    connection_->Disconnect();
    signal_bus_->Fire(core::system_message::Request(
        core::system_message::SystemMessagePresets::NoInternetConnection()));
  }
  co_return core::ExecutionResult::Success();
}

ConnectToLobbyAfterCheckIfUserLoggedInChain::ConnectToLobbyAfterCheckIfUserLoggedInChain(
    std::shared_ptr<LogoAnimationCommand> logo, std::shared_ptr<CheckIfUserLoggedInCommand> check,
    std::shared_ptr<ConnectToLobbyAfterLoginCommand> connect)
    : core::CommandChain(std::move(logo)) {
  auto second = core::ToChain(std::move(check));
  // The connect step hangs on the check inside its own chain, so a failed check keeps it from
  // running.
  second->ThenOnSuccess(std::move(connect));
  Then(std::move(second));
}

}  // namespace accounts
