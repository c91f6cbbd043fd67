/*
 * Holds the steps of the shell game: requesting and storing its data, choosing and changing its
 * state, leaving the scene and opening a box after an advert. The commands work on one shared game
 * model, whose state decides what is allowed next. Progress has to be stored before the initial
 * state is chosen, and the shells before a box is picked.
 */
#include "collections/shell_game/shell_game_commands.h"

#include <stdexcept>

#include "collections/protocol/shell_game/shell_game_reply.h"
#include "core/scenes/scene_names.h"
#include "wire/messaging/network_codes.h"
#include "wire/messaging/network_request_factory.h"
#include "wire/values/required_fields.h"

namespace collections {

using core::utils::RequiredArray;
using core::utils::RequiredField;
using core::utils::RequiredInt;
using core::utils::RequiredText;

core::ExecutionResult RequestShellGameDataCommand::Execute() {
  sender_->OpCustomCommand(core::MasterCode::ShellGameData, core::NetworkRequestFactory::Empty());
  return core::ExecutionResult::Success();
}

void HandleGetRewardCommand::Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  constexpr const char* kWhere = "shell game data";
  if (!payload) throw std::runtime_error("shell game data: no payload");
  const ostrin::OstrinHashtable& reply = *payload;

  const ostrin::Value& shells = RequiredField(reply, 0, kWhere);
  // Clearing raises the reset that lets the presenter fill its boxes again, so it has to come
  // before the new shells are added.
  game_->Shells().Clear();
  // Key 0 is fetched as a required field, but a value there that is not an array simply leaves the
  // shell list empty. Key 1 below is asked for as an array.
  if (const ostrin::ValueArray* list = shells.AsArray()) {
    for (const ostrin::Value& entry : *list) {
      Shell shell;
      for (const ostrin::Value& record : core::utils::AsRequiredArray(entry, "shell")) {
        shell.rewards.push_back(protocol::ReadShellReward(record));
      }
      // The shell is added with its rewards already in place, because the third add makes the
      // presenter read the rewards of the first three shells at once.
      game_->Shells().Add(std::move(shell));
    }
  }
  const ostrin::ValueArray& drop = RequiredArray(reply, 1, kWhere);
  game_->HighestPossibleDrop().Clear();
  for (const ostrin::Value& record : drop) {
    game_->HighestPossibleDrop().Add(protocol::ReadShellReward(record));
  }
  game_->SetLevel(RequiredInt(reply, 2, kWhere));
  game_->SetNextBoxPreviewAddress(RequiredText(reply, 3, kWhere));
  game_->SetBoxDataAddress(RequiredText(reply, 4, kWhere));
  // This index and the balance below are just stored for now; OnBoxSelectedSequence uses them
  // after a watched advert.
  game_->SetWinShellIndex(RequiredInt(reply, 5, kWhere));
  game_->SetNewStartBalance(RequiredInt(reply, 6, kWhere));
}

void HandleShellGameProgressCommand::Handle(
    const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  protocol::ApplyShellGameProgress(
      payload,
      {[this](std::string address) { game_->SetCurrentBoxPreviewAddress(std::move(address)); },
       [this](int stars) { game_->SetCurrentStars(stars); },
       [this](int stars) { game_->SetRequiredStars(stars); }});
}

core::ExecutionResult InitializeStateCommand::Execute() {
  // Reaching the requirement is enough: 5 stars of 5 give ReadyToShuffle, 4 of 5 give
  // IncompleteStars.
  game_->SetCurrentState(game_->CurrentStars() >= game_->RequiredStars()
                             ? MiniGameState::ReadyToShuffle
                             : MiniGameState::IncompleteStars);
  return core::ExecutionResult::Success();
}

core::ExecutionResult SetStateCommand::Execute() {
  game_->SetCurrentState(next_);
  return core::ExecutionResult::Success();
}

// Leaving is possible before the game starts, while it waits for a pick and after it has finished.
// In the other states, such as Shuffling and Picking, the command fails and the scene stays.
core::ExecutionResult TryLeavingMiniGameCommand::Execute() {
  switch (game_->CurrentState()) {
    case MiniGameState::IncompleteStars:
    case MiniGameState::ReadyToPick:
    case MiniGameState::Finish:
      scenes_->MakeTransition(core::SceneNames::Collection, core::SceneNames::ShellGame);
      return core::ExecutionResult::Success();
    default:
      return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  }
}

engine::Task<bool> WatchAdToOpenShellCommand::Execute(engine::CancellationToken token) {
  auto shown = advert_->Execute(kPlacement, token);
  const core::AdStatus status = co_await std::move(shown);
  // Ended is the one status that counts as watched; any other outcome gives false.
  co_return status == core::AdStatus::Ended;
}

engine::Task<void> OnBoxSelectedSequence::Execute(int index, engine::CancellationToken token) {
  if (game_->CurrentState() != MiniGameState::ReadyToPick) co_return;
  // Has to run before the first co_await: leaving ReadyToPick is what makes the check above turn
  // away another press while the advert is on.
  picking_->Run();
  game_->SetSelectedRewardIndex(index);
  auto watched = advert_->Execute(token);
  if (co_await std::move(watched)) {
    // The pressed box shows the winning shell's content, whichever box it was: pressing box 0 with
    // a winning index of 2 puts the rewards of shell 2 into box 0.
    game_->FillSelectedShellWithContentAt(game_->WinShellIndex());
    game_->SetCurrentStars(game_->NewStartBalance());
  } else {
    // Without a watched advert the game goes back to ReadyToPick, so a box can be pressed again.
    // The stars stay as they were.
    ready_to_pick_->Run();
  }
}

}  // namespace collections
