/*
 * Assembles the two ways out of a match, to the game-over screen and to the lobby. Both begin with
 * a check that stops the chain if the game-over screen is already up, then stop play, prepare to
 * leave, try an advert and change scene. Only the game-over way also waits for the end-of-round
 * tasks.
 */
#include "table/leave/leave_chains.h"

#include <vector>

namespace game {

namespace {

// links[0] -> links[1] -> ... on success, then `last` after any result of the final link.
std::shared_ptr<core::IRunnable> OnSuccessThen(std::vector<std::shared_ptr<core::IRunnable>> links,
                                               std::shared_ptr<core::IRunnable> last) {
  // Built from the back. For {stop, prepare, advert} and move, the advert gets move through Then,
  // prepare leads to the advert on success, and stop leads to prepare; stop's chain is returned.
  // The list must not be empty, because back() and rbegin() + 1 need an element.
  auto tail_chain = core::ToChain(links.back());
  tail_chain->Then(std::move(last));
  std::shared_ptr<core::IRunnable> tail = tail_chain;
  for (auto it = links.rbegin() + 1; it != links.rend(); ++it) {
    auto chain = core::ToChain(*it);
    chain->ThenOnSuccess(tail);
    tail = chain;
  }
  return tail;
}

// No advert step given: no advert is loaded, which the chain steps over.
class NoAdvert final : public core::IRunnable {
 protected:
  void DoRun(core::RunCallback on_run) override {
    // The failure does not block leaving, because the advert is the final link and its successor
    // runs after any result.
    if (on_run) on_run(core::ExecutionResult::Failure(core::FailureReason::ActionIsNotPossible));
  }
};

std::shared_ptr<core::IRunnable> AdvertOf(const std::shared_ptr<InterstitialStep>& step) {
  if (step && step->command) return step->command;
  return std::make_shared<NoAdvert>();
}

}  // namespace

ShowAdsAndMoveToGameOverChain::ShowAdsAndMoveToGameOverChain(
    std::shared_ptr<CheckThatNotOnGameOverScreen> check,
    std::shared_ptr<StopGameActivityCommand> stop,
    std::shared_ptr<WaitForEndRoundTasksToCompleteCommand> wait,
    std::shared_ptr<PrepareToLeaveGameCommand> prepare, std::shared_ptr<InterstitialStep> advert,
    std::shared_ptr<MoveToGameOverSceneCommand> move)
    : CommandChain(std::move(check)) {
  ThenOnSuccess(OnSuccessThen(
      {std::move(stop), std::move(wait), std::move(prepare), AdvertOf(advert)}, std::move(move)));
}

ShowAdsAndMoveToLobbyChain::ShowAdsAndMoveToLobbyChain(
    std::shared_ptr<CheckThatNotOnGameOverScreen> check,
    std::shared_ptr<StopGameActivityCommand> stop,
    std::shared_ptr<PrepareToLeaveGameCommand> prepare, std::shared_ptr<InterstitialStep> advert,
    std::shared_ptr<MoveToLobbyCommand> move)
    : CommandChain(std::move(check)) {
  ThenOnSuccess(
      OnSuccessThen({std::move(stop), std::move(prepare), AdvertOf(advert)}, std::move(move)));
}

}  // namespace game
