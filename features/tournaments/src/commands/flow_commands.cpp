/*
 * Moves the player between the tournament screens and popups, and carries a prize claim from the
 * first press to the card opening. The steps communicate through the selected ongoing or ended
 * tournament in the shared collection: one step sets it from an index or key, and later ones read
 * it to mark, remove or release it. A step whose precondition does not hold returns a failure and
 * changes nothing, which lets the chains at the end branch on its result. Those chains place the
 * network requests and waits between the local steps, so their order matters.
 */
#include "tournaments/commands/flow_commands.h"

#include <algorithm>

#include "core/feature_signals/bar_signals.h"
#include "core/scenes/scene_names.h"
#include "core/storage/persistent_storage_keys.h"
#include "wire/messaging/response_key.h"

namespace tournaments {

using core::FailureReason;
using core::SceneNames;

// Opens the ongoing tournament whose index was stored beforehand. With three tournaments in the
// list, 0 to 2 pass, while 3 and the idle value -1 fail without touching the selection or the
// scenes.
ExecutionResult ShowDetailsForTournamentCommand::Execute() {
  auto& ongoing = tournaments_->OngoingTournaments();
  if (index_ < 0 || index_ >= static_cast<int>(ongoing.Count())) {
    return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  // The selection goes in before the transition starts, so the details screen finds it in place.
  // Spending the index afterwards makes a second run without a new press fail at the check above.
  tournaments_->SetSelectedOngoingTournament(ongoing[static_cast<std::size_t>(index_)]);
  index_ = -1;
  scenes_->MakeTransition(SceneNames::TournamentDetails, SceneNames::TournamentsInfo);
  return ExecutionResult::Success();
}

// Searches the ongoing list in order and takes the first tournament with the stored key. The key
// is dropped only once a match is found, so a run against a list that lacks the tournament can be
// repeated after a refill.
ExecutionResult ShowTournamentByKeyCommand::Execute() {
  if (!key_) return ExecutionResult::Failure(FailureReason::Unspecified);
  std::shared_ptr<OngoingTournament> found;
  for (const auto& tournament : tournaments_->OngoingTournaments()) {
    if (tournament->Key() == *key_) {
      found = tournament;
      break;
    }
  }
  if (!found) return ExecutionResult::Failure(FailureReason::Unspecified);
  tournaments_->SetSelectedOngoingTournament(std::move(found));
  key_.reset();
  scenes_->MakeTransition(SceneNames::TournamentDetails, SceneNames::TournamentsInfo);
  // Unlike the road from a card press, this one also loads the bars scene and sets the state of
  // the bars itself.
  scenes_->LoadAndActivate(SceneNames::Lobby_Bars);
  signal_bus_->Fire(core::SetTopBarSignal::OnlyBalances());
  signal_bus_->Fire(core::SetBottomBarSignal::Main());
  signal_bus_->Fire(core::SetBottomBarButtonSignal::Hidden());
  return ExecutionResult::Success();
}

// The scene to open comes before the scene to leave, the same order as in MakeTransition. The
// allowed context is that of the screen being left.
MoveToTournamentInfoCommand::MoveToTournamentInfoCommand(
    std::shared_ptr<core::SceneTransitionController> scenes)
    : TransitionCommand(std::move(scenes), ExecutionContext::TournamentDetails,
                        SceneNames::TournamentsInfo, SceneNames::TournamentDetails) {}

MoveToLobbyCommand::MoveToLobbyCommand(std::shared_ptr<core::SceneTransitionController> scenes)
    : TransitionCommand(std::move(scenes), ExecutionContext::TournamentsInfo,
                        SceneNames::Lobby_Main, SceneNames::TournamentsInfo) {}

// Showing and closing mirror each other: the context of the screen beneath is off while the popup
// is up and on again afterwards. Each show therefore needs its matching close, or that screen's
// context stays off.
ExecutionResult PopupCommand::Execute() {
  if (show_) {
    scenes_->LoadAndActivate(popup_);
    contexts_->DeactivateContext(under_);
  } else {
    scenes_->Deactivate(popup_, false);
    contexts_->ActivateContext(under_);
  }
  return ExecutionResult::Success();
}

// Generates the constructors of the popup commands. The show and the close of one popup must name
// the same `popup` and `under`, otherwise the close would switch on a different context from the
// one the show switched off.
#define TESSORIA_TOURNAMENTS_POPUP(name, allowed, popup, under, show) \
  name::name(std::shared_ptr<core::SceneTransitionController> scenes, \
             std::shared_ptr<core::IContextManger> contexts)          \
      : PopupCommand(std::move(scenes), std::move(contexts), allowed, popup, under, show) {}
TESSORIA_TOURNAMENTS_POPUP(ShowLeaderboardCommand, ExecutionContext::TournamentDetails,
                           SceneNames::Popup_TournamentLeaderboard,
                           ExecutionContext::TournamentDetails, true)
TESSORIA_TOURNAMENTS_POPUP(CloseLeaderboardCommand, ExecutionContext::Popup_TournamentLeaderboard,
                           SceneNames::Popup_TournamentLeaderboard,
                           ExecutionContext::TournamentDetails, false)
TESSORIA_TOURNAMENTS_POPUP(ShowClaimPopupForTournamentCommand, ExecutionContext::Any,
                           SceneNames::Popup_TournamentClaimReward,
                           ExecutionContext::TournamentsInfo, true)
TESSORIA_TOURNAMENTS_POPUP(CloseClaimTournamentRewardCommand,
                           ExecutionContext::Popup_TournamentClaimReward,
                           SceneNames::Popup_TournamentClaimReward,
                           ExecutionContext::TournamentsInfo, false)
#undef TESSORIA_TOURNAMENTS_POPUP

ExecutionResult ShowTournamentInfoOnceCommand::Execute() {
  // A nonzero stored value means the rules were already announced, so the failure on later visits
  // is the ordinary outcome and not an error.
  const auto key = core::PersistentStorageKeys::TournamentLobby_DidShowRules;
  if (preferences_->GetInt(key, 0) != 0) {
    return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  // The flag is stored before the signal goes out, so a handler that leads back here finds it set
  // and the rules are not announced twice.
  preferences_->SetInt(key, 1);
  signal_bus_->Fire(ShowTournamentsInfoSignal{});
  return ExecutionResult::Success();
}

ExecutionResult ShowTournamentsInfoCommand::Execute() {
  // The type is set before the popup loads, so the popup finds the tournament rules already
  // chosen.
  rules_->SetType(game::RulesType::Tournament);
  contexts_->SetPreviousContext(ExecutionContext::TournamentsInfo);
  contexts_->DeactivateContext(ExecutionContext::TournamentsInfo);
  scenes_->LoadAndActivate(SceneNames::Popup_Rules);
  return ExecutionResult::Success();
}

ExecutionResult ClearTournamentsOnExitCommand::Execute() {
  tournaments_->ClearTournaments();
  return ExecutionResult::Success();
}

// Acts as the gate of the claim flow: while an ended tournament is selected, any further press
// fails here. With two ended tournaments and no selection, index 1 is accepted and index 2 is
// refused. The gate opens again when ClearSelectedEndedTournamentCommand runs.
ExecutionResult SaveSelectedEndedTournamentCommand::Execute() {
  auto& ended = tournaments_->EndedTournaments();
  if (index_ < 0 || index_ >= static_cast<int>(ended.Count()) ||
      tournaments_->SelectedEndedTournament() != nullptr) {
    return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  tournaments_->SetSelectedEndedTournament(ended[static_cast<std::size_t>(index_)]);
  index_ = -1;
  return ExecutionResult::Success();
}

ExecutionResult SetClaimingForSelectedEndedTournamentCommand::Execute() {
  const auto selected = tournaments_->SelectedEndedTournament();
  if (!selected) return ExecutionResult::Failure(FailureReason::Unspecified);
  selected->SetIsClaimingInProgress(claiming_);
  return ExecutionResult::Success();
}

// Succeeds even with nothing selected, so it can close any path. The claiming mark is taken off
// first, because the tournament is reached through the selection that the next step drops.
ExecutionResult ClearSelectedEndedTournamentCommand::Execute() {
  if (const auto selected = tournaments_->SelectedEndedTournament()) {
    selected->SetIsClaimingInProgress(false);
  }
  tournaments_->SetSelectedEndedTournament(nullptr);
  return ExecutionResult::Success();
}

// Needs the selection, so it must run before the selection is cleared. It fails when nothing is
// selected or the ended list no longer holds that tournament.
ExecutionResult RemoveSelectedEndedTournamentFromListCommand::Execute() {
  const auto selected = tournaments_->SelectedEndedTournament();
  if (!selected || !tournaments_->EndedTournaments().Remove(selected)) {
    return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  return ExecutionResult::Success();
}

// Looks at the cached claim reply itself instead of relying on the steps before it. Without an ok
// reply the bars stay as they are and no transition starts.
ExecutionResult MoveToRewardsOpeningCommand::Execute() {
  if (!IsOkReply(*responses_, core::ResponseKey::TrueClaimTournamentRewards())) {
    return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  signal_bus_->Fire(core::SetTopBarSignal::Hidden());
  signal_bus_->Fire(core::SetBottomBarSignal::Hidden());
  signal_bus_->Fire(core::SetBottomBarButtonSignal::Hidden());
  scenes_->MakeTransition(SceneNames::CardsOpening, SceneNames::TournamentsInfo);
  return ExecutionResult::Success();
}

// The key is looked up only after the wait has succeeded, since the search depends on a filled
// ongoing list. `show_` points to the same command that the chain runs.
DispatchShowRequestedTournamentChain::DispatchShowRequestedTournamentChain(
    std::shared_ptr<RequestTournamentsCommand> request,
    std::shared_ptr<WaitForTournamentInfoCommand> wait,
    std::shared_ptr<ShowTournamentByKeyCommand> show)
    : CommandChain(std::move(request)), show_(show) {
  wait_ = core::ToChain(std::move(wait));
  wait_->ThenOnSuccess(std::move(show));
  ThenOnSuccess(wait_);
}

// Runs save, mark, request and wait in that order, though the links are built from the last to the
// first. Everything after the save depends on its success, so a press during another claim stops
// there and leaves the earlier selection alone.
DispatchGetRewardSignalChain::DispatchGetRewardSignalChain(
    std::shared_ptr<SaveSelectedEndedTournamentCommand> save,
    std::shared_ptr<SetClaimingForSelectedEndedTournamentCommand> claiming,
    std::shared_ptr<RequestClaimTournamentRewardCommand> request,
    std::shared_ptr<WaitForClaimResponseCommand> wait,
    std::shared_ptr<ShowClaimPopupForTournamentCommand> show,
    std::shared_ptr<ClearSelectedEndedTournamentCommand> clear)
    : CommandChain(save), save_(save), claiming_(claiming) {
  wait_ = core::ToChain(std::move(wait));
  // A reply opens the popup and keeps the selection for it; a failed wait clears the selection and
  // the claiming mark, so the card can be pressed again.
  wait_->Then(std::move(show), std::move(clear));
  request_ = core::ToChain(std::move(request));
  request_->Then(wait_);
  marked_ = core::ToChain(std::move(claiming));
  marked_->Then(request_);
  ThenOnSuccess(marked_);
}

// Once the wait succeeds, the order is close, remove, clear, open. Removal must precede clearing
// because it reads the selection, while the opening step reads only the cached reply and can come
// last.
DispatchClaimRewardsSignalChain::DispatchClaimRewardsSignalChain(
    std::shared_ptr<SetRequestingClaimInputStateCommand> requesting,
    std::shared_ptr<RequestTrueClaimTournamentRewardCommand> request,
    std::shared_ptr<WaitForTrueClaimResponseCommand> wait,
    std::shared_ptr<ResetClaimInputStateCommand> reset,
    std::shared_ptr<CloseClaimTournamentRewardCommand> close,
    std::shared_ptr<RemoveSelectedEndedTournamentFromListCommand> remove,
    std::shared_ptr<ClearSelectedEndedTournamentCommand> clear,
    std::shared_ptr<MoveToRewardsOpeningCommand> open)
    : CommandChain(std::move(requesting)) {
  clear_ = core::ToChain(std::move(clear));
  clear_->Then(std::move(open));
  remove_ = core::ToChain(std::move(remove));
  remove_->Then(clear_);
  close_ = core::ToChain(std::move(close));
  close_->Then(remove_);
  wait_ = core::ToChain(std::move(wait));
  // A failed wait resets the popup's input and goes no further: the popup stays up and the
  // selection is kept, so the claim can be tried again.
  wait_->Then(close_, std::move(reset));
  request_ = core::ToChain(std::move(request));
  request_->Then(wait_);
  Then(request_);
}

// Leaves the popup without claiming. The tournament is not removed from the ended list, and
// clearing the selection lets its prize be requested again later.
CloseClaimRewardsSignalChain::CloseClaimRewardsSignalChain(
    std::shared_ptr<CloseClaimTournamentRewardCommand> close,
    std::shared_ptr<ResetClaimInputStateCommand> reset,
    std::shared_ptr<ClearSelectedEndedTournamentCommand> clear)
    : CommandChain(std::move(close)) {
  reset_ = core::ToChain(std::move(reset));
  reset_->Then(std::move(clear));
  Then(reset_);
}

}  // namespace tournaments
