/*
 * Splits the creation of a private game into small commands that a chain runs in a fixed order.
 * The steps pass no arguments to each other: the chosen count travels through the shared pregame
 * model, so it has to be written there before the permission check runs. The outcome of that check
 * then decides between entering the pregame screen and offering the unlock.
 */
#pragma once
// Creating a private game from the player-count popup. Frame loop only.
//
// PrivateGameCreationChain: SetPlayerCountCommand (the pregame's count, whatever follows);
// then DispatchSelectedPlayerCountCommand, which passes two players always and four with the
// four-player permission or running VIP time. On success MoveToVsFriendsPregameCommand: a game
// with friends, the lobby bars hidden, both private-game popups hidden and "Friends" giving way
// to "QuickGame". On failure ShowUnlockOptionsCommand: the player-count popup gives way to the
// unlock popup.

#include <memory>

#include "core/commands/command_chain.h"
#include "core/commands/runnable_command.h"
#include "core/models/player_global_data.h"
#include "core/scenes/scene_transition_controller.h"
#include "engine/container.h"
#include "engine/signal_bus.h"
#include "matchmaking/models/quick_game_pregame.h"
#include "matchmaking/private_game/private_game_signals.h"

namespace matchmaking {

// Execute() takes no arguments, so the count has to be handed over with SetPlayersCount()
// beforehand.
class SetPlayerCountCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<IQuickGamePregame>;
  explicit SetPlayerCountCommand(std::shared_ptr<IQuickGamePregame> pregame)
      : pregame_(std::move(pregame)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;
  void SetPlayersCount(int count) { players_count_ = count; }

 private:
  std::shared_ptr<IQuickGamePregame> pregame_;
  // Starts at two, the count that needs no permission, so a run before any choice cannot end at
  // the unlock popup.
  int players_count_ = 2;
};

// A gate whose result picks the branch. With 2 in the model it succeeds for everyone; with 4, no
// permission and no VIP time left it fails, and the unlock popup follows. It has no count of its
// own, hence its place after SetPlayerCountCommand.
class DispatchSelectedPlayerCountCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<IQuickGamePregame, core::IPlayerGlobalData>;
  DispatchSelectedPlayerCountCommand(std::shared_ptr<IQuickGamePregame> pregame,
                                     std::shared_ptr<core::IPlayerGlobalData> player)
      : pregame_(std::move(pregame)), player_(std::move(player)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IQuickGamePregame> pregame_;
  std::shared_ptr<core::IPlayerGlobalData> player_;
};

// Runs only once the gate has passed, so the model already holds a permitted count and this step
// adds the friends choice to it.
class MoveToVsFriendsPregameCommand final : public core::RunnableCommand {
 public:
  using Inject =
      engine::Inject<IQuickGamePregame, core::SceneTransitionController, engine::SignalBus>;
  MoveToVsFriendsPregameCommand(std::shared_ptr<IQuickGamePregame> pregame,
                                std::shared_ptr<core::SceneTransitionController> scenes,
                                std::shared_ptr<engine::SignalBus> signal_bus)
      : pregame_(std::move(pregame)),
        scenes_(std::move(scenes)),
        signal_bus_(std::move(signal_bus)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IQuickGamePregame> pregame_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
};

// Has no access to the pregame model, so a refused choice of four leaves 4 there as the player
// count.
class ShowUnlockOptionsCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::SceneTransitionController>;
  explicit ShowUnlockOptionsCommand(std::shared_ptr<core::SceneTransitionController> scenes)
      : scenes_(std::move(scenes)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::SceneTransitionController> scenes_;
};

class PrivateGameCreationChain final : public core::CommandChain {
 public:
  using Inject = engine::Inject<SetPlayerCountCommand, DispatchSelectedPlayerCountCommand,
                                MoveToVsFriendsPregameCommand, ShowUnlockOptionsCommand>;
  PrivateGameCreationChain(std::shared_ptr<SetPlayerCountCommand> set_count,
                           std::shared_ptr<DispatchSelectedPlayerCountCommand> dispatch,
                           std::shared_ptr<MoveToVsFriendsPregameCommand> move,
                           std::shared_ptr<ShowUnlockOptionsCommand> unlock);
  void FromSignal(const ChoosePlayerCountSignal& signal);

 private:
  // Kept under its concrete type because SetPlayersCount() is declared there, and the signal's
  // count must be stored before the chain runs.
  std::shared_ptr<SetPlayerCountCommand> set_count_;
  // The part that follows the count, held as a chain of its own so that success or failure of the
  // gate selects the next command.
  std::shared_ptr<core::CommandChain> after_count_;
};

}  // namespace matchmaking
