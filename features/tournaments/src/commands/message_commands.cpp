/*
 * Sends the tournament requests and waits for their replies. A request command reports success as
 * soon as the message is handed to the sender, so the outcome is known only through
 * WaitForReplyCommand and, where a yes is needed, IsOkReply on the cached reply. The leaderboard
 * and claim requests read the current selection and fail without one.
 */
#include "tournaments/commands/message_commands.h"

#include "core/log/debug.h"
#include "engine/task_delays.h"
#include "wire/messaging/hashtable_keys.h"
#include "wire/messaging/network_codes.h"
#include "wire/messaging/network_request_factory.h"
#include "wire/messaging/wait_for_network_event.h"

namespace tournaments {

using core::ExecutionResult;
using core::FailureReason;
using core::MasterCode;
using core::NetworkRequestFactory;

ExecutionResult RequestTournamentsCommand::Execute() {
  sender_->OpCustomCommand(MasterCode::TournamentsInfo, NetworkRequestFactory::Empty());
  return ExecutionResult::Success();
}

ExecutionResult RequestSelectedTournamentLeaderboardCommand::Execute() {
  const auto selected = tournaments_->SelectedOngoingTournament();
  if (selected == nullptr) return ExecutionResult::Failure(FailureReason::Unspecified);
  sender_->OpCustomCommand(
      MasterCode::TournamentLeaderboard,
      NetworkRequestFactory::RequestTournamentLeaderboardData(selected->Key()));
  return ExecutionResult::Success();
}

// Serves both claim requests: `true_claim_` picks the operation, and the payload is built the same
// way for either.
ExecutionResult RequestClaimCommandBase::Execute() {
  const auto selected = tournaments_->SelectedEndedTournament();
  if (selected == nullptr) return ExecutionResult::Failure(FailureReason::Unspecified);
  sender_->OpCustomCommand(
      true_claim_ ? MasterCode::TrueClaimTournamentReward : MasterCode::ClaimTournamentReward,
      NetworkRequestFactory::ClaimTournamentRewardData(selected->RewardClaimId(),
                                                       selected->InternalName()));
  return ExecutionResult::Success();
}

// No cached reply, an unsuccessful one, one without a table, a missing flag and a flag that is not
// a boolean all count as not ok.
bool IsOkReply(const core::IResponseCache& responses, const core::ResponseKey& key) {
  const auto reply = responses.GetEventResponse(key);
  if (reply == nullptr || !reply->IsSuccessful() || reply->Value() == nullptr) return false;
  const ostrin::Value* ok = reply->Value()->Find(core::HashtableKeys::Byte0);
  return ok != nullptr && ok->AsBool().value_or(false);
}

// Cancels a wait still pending through the source linked to `alive_`, so it ends as a failure.
WaitForReplyCommand::~WaitForReplyCommand() {
  alive_.Cancel();
}

engine::Task<ExecutionResult> WaitForReplyCommand::Execute() {
  // Locals: the command may go with its scene while the wait is pending.
  auto events = events_;
  auto responses = responses_;
  auto loop = loop_;
  const auto key = key_;
  const bool needs_ok = needs_ok_;
  auto run = engine::CancellationSource::CreateLinked({alive_.Token()});
  bool arrived = false;
  try {
    core::WaitForNetworkEvent wait(events, key);
    auto reply = wait.Execute(run.Token());
    co_await engine::WithTimeout(*loop, std::move(reply), kReplyTimeout);
    arrived = true;
  } catch (const engine::TaskTimedOut&) {
    core::Debug::Log("Tournaments: no reply of " + key.ToString() + " in time");
  } catch (const engine::TaskCancelled&) {
  }
  // Stops the inner wait if the timeout left it pending; after an arrival nothing remains to stop.
  // Timeout and cancellation then share one failure.
  run.Cancel();
  if (!arrived) co_return ExecutionResult::Failure(FailureReason::Unspecified);
  if (needs_ok && !IsOkReply(*responses, key)) {
    co_return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  co_return ExecutionResult::Success();
}

}  // namespace tournaments
