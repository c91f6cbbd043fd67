/*
 * Applies server replies to the shared tournament models, one handler per kind of update. The info
 * and reward-progress handlers listen for the same response key and read different parts of one
 * table: the lists at keys 0 to 2 and the progress at key 3. Parsing is left to the protocol
 * readers, which throw on malformed data. Whether a handler parses before or after it clears a
 * model decides what remains there when a reader throws.
 */
#include "tournaments/protocol/tournament_handlers.h"

#include <stdexcept>

#include "core/log/debug.h"
#include "tournaments/protocol/tournament_replies.h"
#include "wire/messaging/response_key.h"

namespace tournaments {
namespace {

// The returned reference points into the payload, so it is valid only as long as the caller's
// shared pointer holds the table.
const ostrin::OstrinHashtable& Reply(const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  if (payload == nullptr) throw std::runtime_error("reply without a payload");
  return *payload;
}

// Clears the list, then appends as it reads, so a bad entry leaves the ones before it.
template <class T, class Read>
void Refill(Records<T>& list, const ostrin::ValueArray& entries, Read read) {
  list.Clear();
  for (const auto& entry : entries) list.Add(read(entry));
}

}  // namespace

HandleTournamentsInfoCommand::HandleTournamentsInfoCommand(
    std::shared_ptr<core::IResponseCache> responses,
    std::shared_ptr<ITournamentsCollection> tournaments)
    : HandleResponseCommand(std::move(responses), core::ResponseKey::TournamentsInfo()),
      tournaments_(std::move(tournaments)) {}

// The lists are replaced one after another, not as a unit. ReadArray runs before Refill is
// entered, so a missing array at key 1 leaves the ongoing list as it was, though the ended list is
// already new.
void HandleTournamentsInfoCommand::Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  const auto& reply = Reply(payload);
  Refill(tournaments_->EndedTournaments(), protocol::ReadArray(reply, 0),
         protocol::ReadEndedTournament);
  Refill(tournaments_->OngoingTournaments(), protocol::ReadArray(reply, 1),
         protocol::ReadOngoingTournament);
  Refill(tournaments_->UpcomingTournaments(), protocol::ReadArray(reply, 2),
         protocol::ReadUpcomingTournament);
}

HandleTournamentsRewardProgressCommand::HandleTournamentsRewardProgressCommand(
    std::shared_ptr<core::IResponseCache> responses,
    std::shared_ptr<ITournamentRewardProgress> progress)
    : HandleResponseCommand(std::move(responses), core::ResponseKey::TournamentsInfo()),
      progress_(std::move(progress)) {}

void HandleTournamentsRewardProgressCommand::Handle(
    const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  // Everything is parsed before the model is touched, so a reply that throws leaves timer, points
  // and checkpoints unchanged.
  const auto read = protocol::ReadPointsProgress(Reply(payload));
  progress_->StartTimer(read.timer_seconds);
  progress_->SetProgress(read.points, false);
  progress_->Checkpoints().Clear();
  for (const auto& checkpoint : read.checkpoints) progress_->Checkpoints().Add(checkpoint);
}

HandleTournamentsLeaderboardCommand::HandleTournamentsLeaderboardCommand(
    std::shared_ptr<core::IResponseCache> responses,
    std::shared_ptr<ITournamentLeaderboard> leaderboard)
    : HandleResponseCommand(std::move(responses), core::ResponseKey::TournamentLeaderboard()),
      leaderboard_(std::move(leaderboard)) {}

void HandleTournamentsLeaderboardCommand::Handle(
    const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  // Rows are read in full before the clear, unlike in Refill: one bad row keeps the previous
  // leaderboard whole.
  auto rows = protocol::ReadLeaderboardRows(protocol::ReadArray(Reply(payload), 0));
  leaderboard_->Items().Clear();
  for (auto& row : rows) leaderboard_->Items().Add(std::move(row));
}

HandleTournamentRewardsCommand::HandleTournamentRewardsCommand(
    std::shared_ptr<core::IResponseCache> responses,
    std::shared_ptr<ITournamentsCollection> tournaments,
    std::shared_ptr<ITournamentRewardProgress> progress)
    : HandleResponseCommand(std::move(responses), core::ResponseKey::ClaimTournamentRewards()),
      tournaments_(std::move(tournaments)),
      progress_(std::move(progress)) {}

void HandleTournamentRewardsCommand::Handle(
    const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  // Nothing read from the reply says which tournament it concerns, so the result goes to the one
  // selected now. The selection has to stay in place between the claim and its reply.
  const auto selected = tournaments_->SelectedEndedTournament();
  if (selected == nullptr) {
    core::Debug::LogErrorForVesperReport(
        "[HandleTournamentRewardsCommand] Selected tournament in null");
    return;
  }
  const auto& reply = Reply(payload);
  // A refused claim changes neither the tournament nor the progress.
  if (!protocol::ReadOk(reply)) return;
  auto result = protocol::ReadClaimResult(reply);
  std::shared_ptr<core::IReward> points;  // only the first points reward counts
  for (const auto& reward : result.player_rewards) {
    if (reward->RewardType() == core::RewardType::TournamentPoints) {
      points = reward;
      break;
    }
  }
  // This moves the reward list away, so the points reward has to be found beforehand; its shared
  // pointer keeps it alive for the step below.
  selected->SetRewardsInfo(std::move(result.player_rewards), std::move(result.winners));
  if (points != nullptr) {
    // The reward is added to the total held locally: 120 points and a reward of 30 give 150.
    progress_->SetProgress(progress_->CurrentProgress() + points->Value(), true);
  }
}

}  // namespace tournaments
