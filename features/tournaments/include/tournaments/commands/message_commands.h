#pragma once
// The tournaments requests (custom operations 61, 63, 64 and 68) and the waits for their
// replies. Every command may run in any context. Frame loop only.
//
// A request for a selection that is not set sends nothing and fails. A wait hears only a reply
// that arrives after it started listening, for at most kReplyTimeout of frame time; each run
// has its own limit. The claim waits then need the cached reply marked successful with key 0
// true. A time-out, or the scene going away, is Failure(Unspecified).

#include <memory>

#include "core/commands/async_command.h"
#include "core/commands/runnable_command.h"
#include "engine/cancellation.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "tournaments/model/tournaments_collection.h"
#include "wire/messaging/response_cache.h"
#include "wire/messaging/response_key.h"
#include "wire/messaging/sender.h"

namespace tournaments {

class RequestTournamentsCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::ISender>;
  explicit RequestTournamentsCommand(std::shared_ptr<core::ISender> sender)
      : sender_(std::move(sender)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::ISender> sender_;
};

class RequestSelectedTournamentLeaderboardCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::ISender, ITournamentsCollection>;
  RequestSelectedTournamentLeaderboardCommand(std::shared_ptr<core::ISender> sender,
                                              std::shared_ptr<ITournamentsCollection> tournaments)
      : sender_(std::move(sender)), tournaments_(std::move(tournaments)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::ISender> sender_;
  std::shared_ptr<ITournamentsCollection> tournaments_;
};

// Operation 64 (the result) or 68 (the claim) for the selected ended tournament.
class RequestClaimCommandBase : public core::RunnableCommand {
 public:
  RequestClaimCommandBase(std::shared_ptr<core::ISender> sender,
                          std::shared_ptr<ITournamentsCollection> tournaments, bool true_claim)
      : sender_(std::move(sender)), tournaments_(std::move(tournaments)), true_claim_(true_claim) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::ISender> sender_;
  std::shared_ptr<ITournamentsCollection> tournaments_;
  bool true_claim_;
};

class RequestClaimTournamentRewardCommand final : public RequestClaimCommandBase {
 public:
  using Inject = engine::Inject<core::ISender, ITournamentsCollection>;
  RequestClaimTournamentRewardCommand(std::shared_ptr<core::ISender> sender,
                                      std::shared_ptr<ITournamentsCollection> tournaments)
      : RequestClaimCommandBase(std::move(sender), std::move(tournaments), false) {}
};

class RequestTrueClaimTournamentRewardCommand final : public RequestClaimCommandBase {
 public:
  using Inject = engine::Inject<core::ISender, ITournamentsCollection>;
  RequestTrueClaimTournamentRewardCommand(std::shared_ptr<core::ISender> sender,
                                          std::shared_ptr<ITournamentsCollection> tournaments)
      : RequestClaimCommandBase(std::move(sender), std::move(tournaments), true) {}
};

class WaitForReplyCommand : public core::RunnableAsyncCommand {
 public:
  static constexpr engine::Seconds kReplyTimeout{10.0};

  WaitForReplyCommand(std::shared_ptr<core::INetworkEventsHub> events,
                      std::shared_ptr<core::IResponseCache> responses,
                      std::shared_ptr<engine::FrameLoop> loop, core::ResponseKey key, bool needs_ok)
      : events_(std::move(events)),
        responses_(std::move(responses)),
        loop_(std::move(loop)),
        key_(key),
        needs_ok_(needs_ok) {}
  ~WaitForReplyCommand() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  engine::Task<core::ExecutionResult> Execute() override;

 private:
  std::shared_ptr<core::INetworkEventsHub> events_;
  std::shared_ptr<core::IResponseCache> responses_;
  std::shared_ptr<engine::FrameLoop> loop_;
  core::ResponseKey key_;
  bool needs_ok_;
  // Cancelled when the command goes with its scene, so no wait outlives it.
  engine::CancellationSource alive_;
};

class WaitForTournamentInfoCommand final : public WaitForReplyCommand {
 public:
  using Inject = engine::Inject<core::INetworkEventsHub, core::IResponseCache, engine::FrameLoop>;
  WaitForTournamentInfoCommand(std::shared_ptr<core::INetworkEventsHub> events,
                               std::shared_ptr<core::IResponseCache> responses,
                               std::shared_ptr<engine::FrameLoop> loop)
      : WaitForReplyCommand(std::move(events), std::move(responses), std::move(loop),
                            core::ResponseKey::TournamentsInfo(), false) {}
};

class WaitForClaimResponseCommand final : public WaitForReplyCommand {
 public:
  using Inject = engine::Inject<core::INetworkEventsHub, core::IResponseCache, engine::FrameLoop>;
  WaitForClaimResponseCommand(std::shared_ptr<core::INetworkEventsHub> events,
                              std::shared_ptr<core::IResponseCache> responses,
                              std::shared_ptr<engine::FrameLoop> loop)
      : WaitForReplyCommand(std::move(events), std::move(responses), std::move(loop),
                            core::ResponseKey::ClaimTournamentRewards(), true) {}
};

class WaitForTrueClaimResponseCommand final : public WaitForReplyCommand {
 public:
  using Inject = engine::Inject<core::INetworkEventsHub, core::IResponseCache, engine::FrameLoop>;
  WaitForTrueClaimResponseCommand(std::shared_ptr<core::INetworkEventsHub> events,
                                  std::shared_ptr<core::IResponseCache> responses,
                                  std::shared_ptr<engine::FrameLoop> loop)
      : WaitForReplyCommand(std::move(events), std::move(responses), std::move(loop),
                            core::ResponseKey::TrueClaimTournamentRewards(), true) {}
};

// Whether the cached reply of the key is marked successful and its key 0 is true.
bool IsOkReply(const core::IResponseCache& responses, const core::ResponseKey& key);

}  // namespace tournaments
