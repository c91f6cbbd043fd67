#pragma once
// The two roads away from the table. Each link runs only when the one before it succeeded,
// except the scene move, which follows the advert whatever its result. Frame loop only.

#include <memory>

#include "core/commands/command_chain.h"
#include "engine/container.h"
#include "table/leave/leave_commands.h"

namespace game {

// After GameOver: check, stop, wait for the reveal phase, Game to PostGame, advert, results.
class ShowAdsAndMoveToGameOverChain final : public core::CommandChain {
 public:
  using Inject = engine::Inject<CheckThatNotOnGameOverScreen, StopGameActivityCommand,
                                WaitForEndRoundTasksToCompleteCommand, PrepareToLeaveGameCommand,
                                InterstitialStep, MoveToGameOverSceneCommand>;
  ShowAdsAndMoveToGameOverChain(std::shared_ptr<CheckThatNotOnGameOverScreen> check,
                                std::shared_ptr<StopGameActivityCommand> stop,
                                std::shared_ptr<WaitForEndRoundTasksToCompleteCommand> wait,
                                std::shared_ptr<PrepareToLeaveGameCommand> prepare,
                                std::shared_ptr<InterstitialStep> advert,
                                std::shared_ptr<MoveToGameOverSceneCommand> move);
};

// After leaving: check, stop, Game to PostGame, advert, lobby. It does not wait for the reveal.
class ShowAdsAndMoveToLobbyChain final : public core::CommandChain {
 public:
  using Inject = engine::Inject<CheckThatNotOnGameOverScreen, StopGameActivityCommand,
                                PrepareToLeaveGameCommand, InterstitialStep, MoveToLobbyCommand>;
  ShowAdsAndMoveToLobbyChain(std::shared_ptr<CheckThatNotOnGameOverScreen> check,
                             std::shared_ptr<StopGameActivityCommand> stop,
                             std::shared_ptr<PrepareToLeaveGameCommand> prepare,
                             std::shared_ptr<InterstitialStep> advert,
                             std::shared_ptr<MoveToLobbyCommand> move);
};

}  // namespace game
