/*
 * Carries an invitation from the moment it arrives until the player is in the room or back in the
 * lobby. The dispatcher has the signal copied into the shared joining model, lets later commands
 * drop it by clearing received_invitation, and then either starts the accept chain or shows the
 * popup. Commands pass data to each other through that model, so it must be filled before the
 * others run. Invitations that arrive before the lobby wait in the model, while those that arrive
 * during a popup wait in a queue.
 */
#include "matchmaking/invitations/invitation_commands.h"

#include <vector>

#include "core/feature_signals/friends_signals.h"
#include "core/feature_signals/game_room_signals.h"
#include "core/log/debug.h"
#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"
#include "engine/task_delays.h"
#include "kit/system_message/system_message_presets.h"
#include "matchmaking/commands/play_dispatch.h"
#include "matchmaking/commands/system_messages.h"
#include "wire/connection/connection_signals.h"

namespace matchmaking {

using core::ExecutionResult;
using core::FailureReason;
using core::SceneNames;

// The signal is held just for the duration of Run, so an Execute that was not started through here
// finds signal_ empty and fails with CommandWasNotInitialized.
void FillInvitationModelCommand::Process(const accounts::InvitationToPlayReceivedSignal& signal) {
  signal_.emplace(signal);
  Run();
  signal_.reset();
}

ExecutionResult FillInvitationModelCommand::Execute() {
  if (!signal_) return ExecutionResult::Failure(FailureReason::CommandWasNotInitialized);
  const auto& s = *signal_;
  // Both flags are set afresh for each signal, so the outcome of an earlier invitation cannot leak
  // into this one. The checks below then change them where needed.
  model_->delay_processing = false;
  model_->received_invitation = true;
  model_->room_id = s.room_name;
  model_->bet.Set(s.bet);
  model_->final_score.Set(s.final_score);
  model_->game_mode.Set(s.game_mode);
  model_->opponent_username.Set(s.sender_username);
  model_->opponent_avatar_url.Set(s.sender_avatar);
  model_->accept_immediately = s.clicked_native_push;
  model_->invitation_recipient_id = s.recipient_id;
  model_->bet_currency = s.bet_currency;
  model_->invitation_source = s.invitation_source;
  model_->actor_number = s.actor_number;
  // Before the lobby has been entered the invitation is kept, not dropped: received_invitation
  // stays true and OnEnterLobby resumes it. This test comes first, so the drop conditions below
  // are not looked at for a delayed invitation.
  if (scenes_->IsActive(SceneNames::LoginScreen) ||
      !scene_manager_->IsLoadedInEngine(SceneNames::LoginScreen) || !lobby_entered_) {
    model_->delay_processing = true;
  } else if (scenes_->IsActive(SceneNames::FindOpponent) || scenes_->IsActive(SceneNames::Game) ||
             scenes_->IsActive(SceneNames::GameOver) || room_->InRoom()) {
    core::Debug::Log("Invitation: dropped during a search, a game or in a room");
    model_->received_invitation = false;
  }
  return ExecutionResult::Success();
}

ExecutionResult ValidateInvitationCommand::Execute() {
  // A mismatch still returns Success. The verdict travels in received_invitation, which the
  // dispatcher reads again after running this command.
  if (model_->invitation_recipient_id != player_->PlayerId()) {
    core::Debug::Log("Invitation: addressed to another player, dropped");
    model_->received_invitation = false;
  }
  return ExecutionResult::Success();
}

ExecutionResult SaveRoomCodeCommand::Execute() {
  // A code serves one run: it is cleared after use, so a second run without a new SetRoomCode
  // fails instead of reusing the old code.
  if (!room_code_) return ExecutionResult::Failure(FailureReason::CommandWasNotInitialized);
  model_->room_id = QuickGameUtils::CreateRoomName(*room_code_);
  room_code_.reset();
  return ExecutionResult::Success();
}

ExecutionResult InvitationEnsureSufficientFundsCommand::Execute() {
  // Any currency other than Tickets is charged as Coins, so the balance compared below and the
  // purchase message always concern the same currency.
  const core::RewardType currency = model_->bet_currency == core::RewardType::Tickets
                                        ? core::RewardType::Tickets
                                        : core::RewardType::Coins;
  const int balance =
      currency == core::RewardType::Tickets ? player_->TicketsBalance() : player_->CoinsBalance();
  // An exact balance is enough. With a bet of 500 and 300 coins, the purchase message for coins is
  // fired and the result is InsufficientFunds.
  if (balance >= model_->bet.Get()) return ExecutionResult::Success();
  signal_bus_->Fire(InstantBuyMessage(currency));
  return ExecutionResult::Failure(FailureReason::InsufficientFunds);
}

engine::Task<ExecutionResult> RequestFriendsAndWaitForResponseCommand::Execute() {
  // The request goes out before the wait, because the predicate already holds when no request is
  // running and the wait would have nothing to wait for.
  signal_bus_->Fire<core::ImportFriendsSignal>();
  engine::TimeoutController limit(*loop_);
  const engine::CancellationToken token = limit.Timeout(timings_->friends_wait);
  // The predicate captures this local copy instead of the command itself, so it does not reach
  // through this when the loop evaluates it.
  auto friends = friends_;
  try {
    auto replied = engine::WaitUntil(
        *loop_, [friends] { return !friends->IsRequestingFriendList().Get(); }, token);
    co_await std::move(replied);
  } catch (const engine::TaskCancelled&) {
    // The friend list is a convenience for the join, not a condition: a timeout is logged and the
    // result is still Success.
    core::Debug::Log("Invitation: the friend list did not come in time, going on");
  }
  co_return ExecutionResult::Success();
}

engine::Task<ExecutionResult> AcceptInvitationCommand::Execute() {
  // Marks the invitation as consumed, so a later ShowOrAccept returns early instead of handling it
  // again.
  model_->received_invitation = false;
  // Remembered because Fail must restore the Lobby context only if it was active on entry.
  const bool lobby_was_active = contexts_->IsActive(core::ExecutionContext::Lobby);
  if (lobby_was_active) contexts_->DeactivateContext(core::ExecutionContext::Lobby);
  contexts_->ActivateContext(core::ExecutionContext::Game);

  {
    engine::TimeoutController limit(*loop_);
    const engine::CancellationToken token = limit.Timeout(timings_->preload_timeout);
    // Both waits are created before the loads are requested, so a deactivation that happens
    // quickly is not missed. They share one token, so preload_timeout limits the two scenes
    // together, not each one.
    auto search_hidden =
        awaiter_->WaitForDeactivateScene(std::string(SceneNames::PrivateFindOpponent), token);
    auto game_hidden = awaiter_->WaitForDeactivateScene(std::string(SceneNames::Game), token);
    scenes_->LoadAndDeactivate(SceneNames::Game, true);
    scenes_->LoadAndDeactivate(SceneNames::PrivateFindOpponent, true);
    try {
      co_await std::move(search_hidden);
      co_await std::move(game_hidden);
    } catch (const engine::TaskCancelled&) {
      core::Debug::LogWarning("Invitation: the game and search scenes did not load in time");
      co_return Fail(lobby_was_active);
    }
  }

  signal_bus_->Fire(core::ClearPlayersCacheDataSignal::Instance());
  // The flag is shared by the failure subscription and the wait predicate, and either holder keeps
  // it alive.
  auto join_failed = std::make_shared<bool>(false);
  // Subscribed before the join is requested, so a failure reported immediately is still caught.
  // The handler does not inspect the signal: any failed network task during the wait counts as a
  // failed join.
  auto failures = signal_bus_->Subscribe<core::FailedNetworkTaskSignal>(
      [join_failed](core::FailedNetworkTaskSignal&) { *join_failed = true; });
  tasks_->JoinRoomByInvitation();
  {
    engine::TimeoutController limit(*loop_);
    const engine::CancellationToken token = limit.Timeout(timings_->join_timeout);
    auto room = room_;
    try {
      // Ends on success or on failure, so a refused join does not have to sit out the whole
      // join_timeout.
      auto joined = engine::WaitUntil(
          *loop_, [room, join_failed] { return room->InRoom() || *join_failed; }, token);
      co_await std::move(joined);
    } catch (const engine::TaskCancelled&) {
    }
  }
  // A timeout needs no handling of its own, since the room state tested next decides the result.
  // Being in the room is not enough if a network failure was also seen.
  failures.Dispose();
  if (room_->InRoom() && !*join_failed) {
    scenes_->SetActiveScenes(
        {std::string(SceneNames::PrivateFindOpponent), std::string(SceneNames::Lobby_Background)});
    co_return ExecutionResult::Success();
  }
  co_return Fail(lobby_was_active);
}

// Undoes what Execute set up: leaves the Game context, asks for the lobby again, closes the
// invitation popup and warns the player. Both failure exits of Execute go through here so that
// they leave the same state.
ExecutionResult AcceptInvitationCommand::Fail(bool lobby_was_active) {
  contexts_->DeactivateContext(core::ExecutionContext::Game);
  tasks_->JoinLobby();
  scenes_->DeactivateIfActive(SceneNames::Popup_GameInvitation, false);
  signal_bus_->Fire(core::system_message::GetWarning("system/error_title", "system/error_msg"));
  if (lobby_was_active) contexts_->ActivateContext(core::ExecutionContext::Lobby);
  return ExecutionResult::Failure(FailureReason::Unspecified);
}

ExecutionResult JoinRoomByInviteCommand::Execute() {
  // Joining is refused while already in a room, and before the local player's look is cleared, so
  // the current room is not disturbed.
  if (room_->InRoom()) return ExecutionResult::Failure(FailureReason::Unspecified);
  rooms_->ClearLocalPlayerLook();
  if (!rooms_->JoinRoom(model_->room_id)) {
    return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  return ExecutionResult::Success();
}

ExecutionResult DeclineInvitationCommand::Execute() {
  signal_bus_->Fire(DeclineInvitationSignal{});
  // Declining reports Failure on purpose of control flow: a chain that ends here has not joined a
  // room, and its result says so.
  return ExecutionResult::Failure(FailureReason::Unspecified);
}

// The funds check heads the chain. The friends wait and the accept are linked into join_, and Then
// receives that branch together with the decline as the alternative.
AcceptChain::AcceptChain(std::shared_ptr<InvitationEnsureSufficientFundsCommand> funds,
                         std::shared_ptr<RequestFriendsAndWaitForResponseCommand> friends_wait,
                         std::shared_ptr<AcceptInvitationCommand> accept,
                         std::shared_ptr<DeclineInvitationCommand> decline)
    : CommandChain(std::move(funds)) {
  join_ = core::ToChain(std::move(friends_wait));
  join_->Then(std::move(accept));
  Then(join_, std::move(decline));
}

// The base is initialised before the member, so save is copied into the chain first and moved into
// save_ afterwards. Both refer to the same command, which is how FromSignal can hand it the code.
JoinByRoomCodeChain::JoinByRoomCodeChain(
    std::shared_ptr<SaveRoomCodeCommand> save,
    std::shared_ptr<RequestFriendsAndWaitForResponseCommand> friends_wait,
    std::shared_ptr<AcceptInvitationCommand> accept)
    : CommandChain(save), save_(std::move(save)) {
  join_ = core::ToChain(std::move(friends_wait));
  join_->Then(std::move(accept));
  Then(join_);
}

void JoinByRoomCodeChain::FromSignal(const JoinByCodeSignal& signal) {
  // The code must be set before Run, because SaveRoomCodeCommand fails without one.
  save_->SetRoomCode(signal.code);
  Run();
}

engine::Task<ExecutionResult> ShowInvitationCommand::Execute() {
  model_->received_invitation = false;
  showing_ = true;
  engine::TimeoutController limit(*loop_);
  // One limit covers both loading the popup and waiting for the answer, so a slow load leaves the
  // player less time.
  const engine::CancellationToken token = limit.Timeout(timings_->show_timeout);
  bool timed_out = false;
  try {
    // The wait is created before the load is requested, so the activation cannot slip by unseen.
    auto shown =
        awaiter_->WaitForActivateScene(std::string(SceneNames::Popup_GameInvitation), token);
    scenes_->LoadAndActivate(SceneNames::Popup_GameInvitation);
    co_await std::move(shown);
    auto contexts = contexts_;
    auto closed = engine::WaitUntil(
        *loop_, [contexts] { return !contexts->IsActive(core::ExecutionContext::GameInvitation); },
        token);
    co_await std::move(closed);
  } catch (const engine::TaskCancelled&) {
    timed_out = true;
  }
  // If the limit passes before the GameInvitation context is active, no decline is sent.
  if (timed_out && contexts_->IsActive(core::ExecutionContext::GameInvitation)) {
    // Unanswered: declined, so the inviter's seat frees at once.
    signal_bus_->Fire(DeclineInvitationSignal{});
  }
  scenes_->DeactivateIfActive(SceneNames::Popup_GameInvitation, false);
  // Cleared before the callback, which may feed the next queued invitation to the dispatcher. With
  // showing_ still true, that invitation would just be queued again.
  showing_ = false;
  if (on_closed_) on_closed_();
  co_return ExecutionResult::Success();
}

InvitationDispatcher::InvitationDispatcher(std::shared_ptr<GameVsFriendJoining> model,
                                           std::shared_ptr<FillInvitationModelCommand> fill,
                                           std::shared_ptr<ValidateInvitationCommand> validate,
                                           std::shared_ptr<ShowInvitationCommand> show,
                                           std::shared_ptr<AcceptChain> accept,
                                           std::shared_ptr<SaveRoomCodeCommand> save_code)
    : model_(std::move(model)),
      fill_(std::move(fill)),
      validate_(std::move(validate)),
      show_(std::move(show)),
      accept_(std::move(accept)),
      save_code_(std::move(save_code)) {
  // Uses the member show_, since the parameter show has already been moved from.
  show_->SetOnClosed([this] { OnPopupClosed(); });
}

void InvitationDispatcher::OnReceivedInvitation(
    const accounts::InvitationToPlayReceivedSignal& signal) {
  // The model must keep describing the invitation on screen, so later ones are queued as signals
  // and not written into it.
  if (show_->IsShowing()) {
    waiting_.push_back(signal);
    return;
  }
  fill_->Process(signal);
  if (!model_->delay_processing) ShowOrAccept();
}

void InvitationDispatcher::OnEnterLobby() {
  // Recorded even when nothing is pending, so that invitations arriving from now on are not
  // delayed for want of the lobby.
  fill_->SetLobbyEntered();
  if (!model_->delay_processing) return;
  model_->delay_processing = false;
  ShowOrAccept();
}

void InvitationDispatcher::ShowOrAccept() {
  if (!model_->received_invitation) return;
  if (model_->invitation_source == InvitationSource::DynamicLink) {
    // Anyone can share a link: the player is asked first. It names no recipient, and its bet
    // of -1 passes the accept's funds check.
    save_code_->SetRoomCode(model_->room_id);
    save_code_->Run();
  } else {
    validate_->Run();
    // Read again because validation clears this flag when the recipient is someone else.
    if (!model_->received_invitation) return;
  }
  if (model_->accept_immediately) {
    accept_->Run();
  } else {
    show_->Run();
  }
}

void InvitationDispatcher::OnPopupClosed() {
  if (waiting_.empty()) return;
  // Copied out, because erasing the front element would invalidate a reference to it. Invitations
  // are taken in order of arrival.
  const auto next = waiting_.front();
  waiting_.erase(waiting_.begin());
  OnReceivedInvitation(next);
}

}  // namespace matchmaking
