/*
 * Asks the web service to delete the player's account and signs the player out once it agrees. The
 * command starts a detached coroutine, which awaits the request, then fires either the logout
 * signal or a failure message, and last of all completes the outcome. That outcome is shared
 * through a completion source, so a caller can await the latest run although Execute returns no
 * task. Web service errors are reduced to a small set of outcomes, and only Accepted leads to a
 * sign-out.
 */
#include "wire/auth/account_deletion.h"

#include <nlohmann/json.hpp>

#include "core/feature_signals/account_signals.h"
#include "core/localization/localization_manager.h"
#include "core/signals/system_message_signal.h"
#include "engine/log.h"
#include "engine/secret.h"

namespace core::auth {

namespace {

const engine::Logger& Log() {
  static const engine::Logger log = engine::Log::Channel(engine::log_channels::kAccounts);
  return log;
}

// HttpStatus becomes Refused, while TimedOut and Unreachable keep their own outcomes. Errors
// without a case here, including ones added later, end as Failed and so never sign the player out.
AccountDeletionOutcome OutcomeOf(WebServiceError error) {
  switch (error) {
    case WebServiceError::None:
      return AccountDeletionOutcome::Accepted;
    case WebServiceError::HttpStatus:
      return AccountDeletionOutcome::Refused;
    case WebServiceError::TimedOut:
      return AccountDeletionOutcome::TimedOut;
    case WebServiceError::Unreachable:
      return AccountDeletionOutcome::Unreachable;
    default:
      return AccountDeletionOutcome::Failed;
  }
}

}  // namespace

AccountDeletionRequest::AccountDeletionRequest(std::shared_ptr<IPlayerGlobalData> player,
                                               std::shared_ptr<IClientInfo> client_info,
                                               std::shared_ptr<IWebServiceClient> web_service,
                                               std::shared_ptr<AccountDeletionSettings> settings)
    : player_(std::move(player)),
      client_info_(std::move(client_info)),
      web_service_(std::move(web_service)),
      settings_(std::move(settings)) {}

// The ordered JSON type keeps the fields in the order of insertion: uid, game, acc_type. With no
// indent given, dump writes them on one line.
std::string AccountDeletionRequest::Body() {
  nlohmann::ordered_json body;
  body["uid"] = client_info_->GetUserId();
  body["game"] = "tessoria";
  body["acc_type"] = player_->AccType();
  return body.dump();
}

// The coroutine uses members after it resumes, so the caller must keep this object alive until the
// task ends; DeleteThenSignOut does so by holding a shared pointer. The status is returned for
// failures as well as for success.
engine::Task<AccountDeletionResult> AccountDeletionRequest::PostRequest() {
  // Wrapped once here so that the three log lines below receive the Secret and not the plain id.
  const auto user = engine::Secret::UserId(client_info_->GetUserId());
  Log().Info("Asking the web service to delete the account of user {}", user);

  WebServiceCall call;  // named: GCC 12 destroys a braced temporary inside co_await twice
  call.timeout = settings_->timeout;
  auto post = web_service_->Post(kAccountDeletionPath, Body(), call);
  const WebServiceReply response = co_await std::move(post);
  const AccountDeletionResult result{OutcomeOf(response.error), response.status};
  if (result.outcome == AccountDeletionOutcome::Accepted) {
    Log().Info("The web service accepted the deletion of the account of user {} (HTTP {})", user,
               response.status);
  } else {
    Log().Error("The deletion of the account of user {} failed: {} (HTTP {}) {}", user,
                ToString(response.error), response.status, response.message);
  }
  co_return result;
}

namespace {

// The texts are looked up at each call, so they follow the translations in force when the failure
// happens.
SystemMessageConfigurationSignal DeletionFailedMessage() {
  SystemMessageConfigurationSignal message;
  message.system_message_type = SystemMessageConfigurationSignal::Type::Warning;
  message.title_text = LocalizationManager::GetTranslation("system/error_title");
  message.message_text = LocalizationManager::GetTranslation("system/error_msg");
  message.white_button_text = LocalizationManager::GetTranslation("system/error_button_w");
  message.is_white_button_active = true;
  message.is_back_button_active = true;
  message.use_blur = true;
  return message;
}

// Owns what it needs: the command may be gone before the reply comes.
engine::Task<void> DeleteThenSignOut(
    std::shared_ptr<AccountDeletionRequest> request, std::shared_ptr<engine::SignalBus> bus,
    std::shared_ptr<engine::TaskCompletionSource<AccountDeletionResult>> outcome) {
  const AccountDeletionResult result = co_await request->PostRequest();
  if (result.outcome == AccountDeletionOutcome::Accepted) {
    bus->Fire<LogoutSignal>();
  } else if (bus->IsDeclared<SystemMessageConfigurationSignal>()) {
    SystemMessageConfigurationSignal message = DeletionFailedMessage();
    bus->Fire(message);
  }
  // Set last, after the signals have been fired, and for failures too, so a waiter gets a result
  // either way.
  outcome->TrySetResult(result);
}

}  // namespace

void DeleteAccountRequestCommand::Execute() {
  // Each run gets its own source, and the coroutine holds a copy of the pointer. A second Execute
  // replaces last_, yet the first run still completes the source its waiters hold.
  last_ = std::make_shared<engine::TaskCompletionSource<AccountDeletionResult>>();
  engine::FireAndForget(DeleteThenSignOut(request_, signal_bus_, last_), "Account deletion");
}

engine::Task<AccountDeletionResult> DeleteAccountRequestCommand::LastOutcome() {
  // Before the first Execute there is no run to wait for, so the task returned is already
  // cancelled.
  if (!last_) return engine::Task<AccountDeletionResult>::Cancelled();
  return last_->Task();
}

}  // namespace core::auth
