#pragma once
// The handlers of the tournaments replies, each run by a network runner on every arrival of
// its key while its scene is loaded. A reply that does not read is logged by the handling base
// and reported as a failure; what was filled before the fault stays. Frame loop only.

#include <memory>

#include "engine/container.h"
#include "tournaments/model/tournaments_collection.h"
#include "wire/messaging/handle_response_command.h"

namespace tournaments {

// Reply 61: ended, ongoing and upcoming, each list cleared and refilled in reply order.
class HandleTournamentsInfoCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, ITournamentsCollection>;
  HandleTournamentsInfoCommand(std::shared_ptr<core::IResponseCache> responses,
                               std::shared_ptr<ITournamentsCollection> tournaments);
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<ITournamentsCollection> tournaments_;
};

// Reply 61: the start timer, the points (not animated) and the checkpoints.
class HandleTournamentsRewardProgressCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, ITournamentRewardProgress>;
  HandleTournamentsRewardProgressCommand(std::shared_ptr<core::IResponseCache> responses,
                                         std::shared_ptr<ITournamentRewardProgress> progress);
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<ITournamentRewardProgress> progress_;
};

// Reply 63: the rows in reply order; the client neither sorts them nor marks its own.
class HandleTournamentsLeaderboardCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, ITournamentLeaderboard>;
  HandleTournamentsLeaderboardCommand(std::shared_ptr<core::IResponseCache> responses,
                                      std::shared_ptr<ITournamentLeaderboard> leaderboard);
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<ITournamentLeaderboard> leaderboard_;
};

// Reply 64: when ok, the winners and rewards go onto the selected ended tournament and the
// first tournament-points reward is added to the progress, animated.
class HandleTournamentRewardsCommand final : public core::HandleResponseCommand {
 public:
  using Inject =
      engine::Inject<core::IResponseCache, ITournamentsCollection, ITournamentRewardProgress>;
  HandleTournamentRewardsCommand(std::shared_ptr<core::IResponseCache> responses,
                                 std::shared_ptr<ITournamentsCollection> tournaments,
                                 std::shared_ptr<ITournamentRewardProgress> progress);
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<ITournamentsCollection> tournaments_;
  std::shared_ptr<ITournamentRewardProgress> progress_;
};

}  // namespace tournaments
