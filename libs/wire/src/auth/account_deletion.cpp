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

AccountDeletionOutcome OutcomeOf(engine::HttpError error) {
  switch (error) {
    case engine::HttpError::kNone:
      return AccountDeletionOutcome::Accepted;
    case engine::HttpError::kHttpStatus:
      return AccountDeletionOutcome::Refused;
    case engine::HttpError::kTimeout:
      return AccountDeletionOutcome::TimedOut;
    case engine::HttpError::kNoConnection:
    case engine::HttpError::kTls:
      return AccountDeletionOutcome::Unreachable;
    default:
      return AccountDeletionOutcome::Failed;
  }
}

}  // namespace

AccountDeletionRequest::AccountDeletionRequest(std::shared_ptr<IPlayerGlobalData> player,
                                               std::shared_ptr<IClientInfo> client_info,
                                               std::shared_ptr<engine::HttpClient> http,
                                               std::shared_ptr<AccountDeletionSettings> settings)
    : player_(std::move(player)),
      client_info_(std::move(client_info)),
      http_(std::move(http)),
      settings_(std::move(settings)) {}

std::string AccountDeletionRequest::Body() {
  nlohmann::ordered_json body;
  body["uid"] = client_info_->GetUserId();
  body["game"] = "tessoria";
  body["acc_type"] = player_->AccType();
  return body.dump();
}

std::string AccountDeletionRequest::Url() const {
  std::string base = settings_->web_service_url;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + kAccountDeletionPath;
}

engine::Task<AccountDeletionResult> AccountDeletionRequest::PostRequest() {
  engine::HttpRequest request = engine::HttpRequest::Post(Url(), Body(), "application/json");
  request.timeout = settings_->timeout;
  const auto user = engine::Secret::UserId(client_info_->GetUserId());
  Log().Info("Asking the web service to delete the account of user {}", user);

  const engine::HttpResponse response = co_await http_->SendAsync(std::move(request));
  const AccountDeletionResult result{OutcomeOf(response.error), response.status};
  if (result.outcome == AccountDeletionOutcome::Accepted) {
    Log().Info("The web service accepted the deletion of the account of user {} (HTTP {})", user,
               response.status);
  } else {
    Log().Error("The deletion of the account of user {} failed: {} (HTTP {}) {}", user,
                engine::ToString(response.error), response.status, response.message);
  }
  co_return result;
}

namespace {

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
  outcome->TrySetResult(result);
}

}  // namespace

void DeleteAccountRequestCommand::Execute() {
  last_ = std::make_shared<engine::TaskCompletionSource<AccountDeletionResult>>();
  engine::FireAndForget(DeleteThenSignOut(request_, signal_bus_, last_), "Account deletion");
}

engine::Task<AccountDeletionResult> DeleteAccountRequestCommand::LastOutcome() {
  if (!last_) return engine::Task<AccountDeletionResult>::Cancelled();
  return last_->Task();
}

}  // namespace core::auth
