#pragma once
// Deleting the player's account: a POST of {"uid", "game", "acc_type"} as JSON to the web
// service's "/accounts/delete/tessoria/" (through the web-service client), with a 3-second
// time-out, and the sign-out once the service has accepted it. Frame loop only.
//
// There is no retry. A refusal, a time-out or a broken connection is logged as an error and
// shown to the player as a failure, and the player stays signed in. The device user id is
// masked in the log.

#include <chrono>
#include <memory>
#include <string>

#include "core/commands/next_commands.h"
#include "core/models/player_global_data.h"
#include "core/settings/client_info.h"
#include "core/web_service/web_service_client.h"
#include "engine/completion_source.h"
#include "engine/container.h"
#include "engine/signal_bus.h"
#include "engine/task.h"

namespace core::auth {

struct AccountDeletionSettings {
  std::chrono::milliseconds timeout{3000};
};

inline constexpr const char* kAccountDeletionPath = "/accounts/delete/tessoria/";

enum class AccountDeletionOutcome {
  Accepted,     // a 2xx reply
  Refused,      // a reply with another status
  TimedOut,     // no reply within the time-out
  Unreachable,  // no connection, or it broke off
  Failed,       // not sent (a refused URL) or any other failure
};

struct AccountDeletionResult {
  AccountDeletionOutcome outcome = AccountDeletionOutcome::Failed;
  int http_status = 0;  // the reply's status; 0 when none came
};

class AccountDeletionRequest {
 public:
  using Inject =
      engine::Inject<IPlayerGlobalData, IClientInfo, IWebServiceClient, AccountDeletionSettings>;
  AccountDeletionRequest(std::shared_ptr<IPlayerGlobalData> player,
                         std::shared_ptr<IClientInfo> client_info,
                         std::shared_ptr<IWebServiceClient> web_service,
                         std::shared_ptr<AccountDeletionSettings> settings);

  // The body as sent: {"uid":..., "game":"tessoria", "acc_type":...}, members in that order.
  std::string Body();

  // Starts the post; the task completes on the frame loop with the outcome, already logged.
  engine::Task<AccountDeletionResult> PostRequest();

 private:
  std::shared_ptr<IPlayerGlobalData> player_;
  std::shared_ptr<IClientInfo> client_info_;
  std::shared_ptr<IWebServiceClient> web_service_;
  std::shared_ptr<AccountDeletionSettings> settings_;
};

// Posts the deletion and, once the web service has accepted it, fires LogoutSignal. Any other
// outcome leaves the player signed in and shows the shared error message (a Warning system
// message), so a deletion that did not happen is never shown as done.
class DeleteAccountRequestCommand final : public next::IActionCommand<> {
 public:
  using Inject = engine::Inject<engine::SignalBus, AccountDeletionRequest>;
  DeleteAccountRequestCommand(std::shared_ptr<engine::SignalBus> signal_bus,
                              std::shared_ptr<AccountDeletionRequest> request)
      : signal_bus_(std::move(signal_bus)), request_(std::move(request)) {}

  void Execute() override;
  // The last post's outcome, once it has come (frame loop).
  engine::Task<AccountDeletionResult> LastOutcome();

 private:
  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<AccountDeletionRequest> request_;
  std::shared_ptr<engine::TaskCompletionSource<AccountDeletionResult>> last_;
};

}  // namespace core::auth
