/*
 * Checks the friend, loads two scenes hidden and suspends until both report it, then passes the
 * friend's details to the private search and moves to the pregame. Everything the player sees
 * changes after the two waits, so a timeout leaves the bars and the current screen alone. The item
 * is held by shared pointer across the waits, so its details stay readable even if a merge drops
 * it from the list meanwhile.
 */
#include "friends/commands/challenge_command.h"

#include <string>

#include "core/feature_signals/bar_signals.h"
#include "core/feature_signals/friends_signals.h"
#include "core/scenes/scene_names.h"
#include "engine/task_delays.h"

namespace friends {

using core::ExecutionResult;
using core::FailureReason;
using core::SceneNames;

engine::Task<ExecutionResult> ChallengeCommand::Execute() {
  FriendPtr item = FindFriend(data_->FriendsList().Items(), player_id_);
  if (!item || (item->RelationType() != FriendRelationType::Friendship &&
                item->RelationType() != FriendRelationType::ImportedFriends)) {
    co_return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  engine::TimeoutController limit(*loop_);
  // One token covers both waits, so they share the limit: with 15 seconds, a search scene that
  // takes 10 leaves the game scene 5.
  const engine::CancellationToken token = limit.Timeout(timings_->scene_wait);
  // Listen before loading, so no deactivation is missed.
  auto search_hidden =
      awaiter_->WaitForDeactivateScene(std::string(SceneNames::PrivateFindOpponent), token);
  auto game_hidden = awaiter_->WaitForDeactivateScene(std::string(SceneNames::Game), token);
  scenes_->LoadAndDeactivate(SceneNames::Game, false);
  scenes_->LoadAndDeactivate(SceneNames::PrivateFindOpponent, false);
  try {
    co_await std::move(search_hidden);
    co_await std::move(game_hidden);
  } catch (const engine::TaskCancelled&) {
    co_return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  core::ChallengeFriendSignal challenge;
  challenge.player_id = item->Id();
  // A missing avatar or name goes out as empty text.
  challenge.avatar = item->Avatar().value_or("");
  challenge.username = item->Username().value_or("");
  challenge.level = item->Level();
  signal_bus_->Fire(challenge);
  pregame_->SetVsFriends(true);
  pregame_->SetPlayersCount(2);
  signal_bus_->Fire(core::SetTopBarSignal::Hidden());
  signal_bus_->Fire(core::SetBottomBarSignal::Hidden());
  signal_bus_->Fire(core::SetBottomBarButtonSignal::Hidden());
  scenes_->MakeTransition(SceneNames::QuickGamePregame, SceneNames::Friends);
  co_return ExecutionResult::Success();
}

}  // namespace friends
