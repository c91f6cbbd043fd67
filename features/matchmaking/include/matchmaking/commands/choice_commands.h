#pragma once
// The commands that apply one pregame choice to the model and then copy the whole set of
// choices into the game record (UpdateGameCreationCommand), and the chains and runners that
// bind them to the pregame signals. Frame loop only.
//
// The bet steps fail with Unspecified, leaving model and record unchanged, when the index
// would leave the list: SetBetCommand outside it, SetNextBetCommand at the last bet,
// SetPreviousBetCommand at the first.

#include <memory>
#include <string>

#include "core/commands/command_chain.h"
#include "core/commands/next_commands.h"
#include "core/commands/runnable_command.h"
#include "engine/container.h"
#include "engine/preferences.h"
#include "matchmaking/commands/update_game_creation_command.h"
#include "matchmaking/models/quick_game_pregame.h"
#include "matchmaking/signals/pregame_signals.h"

namespace matchmaking {

// Selects the variant a mode name stands for (None for an unknown name). The kozel tile's name
// keeps the pairs choice of a kozel variant already selected.
void SelectVariant(IQuickGamePregame& pregame, const std::string& mode);

// The kozel panel's choice: switches between the two kozel variants; ignored while another
// variant is selected.
void SetKozelPairs(IQuickGamePregame& pregame, bool pairs);

// Rebuilds FinalScores from FinalScoresData[mode] (a mode without an entry has no options),
// marking the option at CurrentFinalScoreIndex.
void RebuildFinalScores(IQuickGamePregame& pregame, const std::string& mode);

// PlayersCount := count; preference "QuickGame_Players" := count; then the record. Any context.
class SetPlayersCountCommand final : public core::RunnableCommandWith<int> {
 public:
  using Inject = engine::Inject<IQuickGamePregame, engine::Preferences, UpdateGameCreationCommand>;
  SetPlayersCountCommand(std::shared_ptr<IQuickGamePregame> pregame,
                         std::shared_ptr<engine::Preferences> preferences,
                         std::shared_ptr<UpdateGameCreationCommand> update)
      : pregame_(std::move(pregame)),
        preferences_(std::move(preferences)),
        update_(std::move(update)) {}

  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute(int count) override;

 private:
  std::shared_ptr<IQuickGamePregame> pregame_;
  std::shared_ptr<engine::Preferences> preferences_;
  std::shared_ptr<UpdateGameCreationCommand> update_;
};

// Selects a mode: flags, optionally the first final score, the option list, then the record.
// An action command, called directly.
class SelectModeCommand final : public core::next::IActionCommand<std::string, bool> {
 public:
  using Inject = engine::Inject<IQuickGamePregame, UpdateGameCreationCommand>;
  SelectModeCommand(std::shared_ptr<IQuickGamePregame> pregame,
                    std::shared_ptr<UpdateGameCreationCommand> update)
      : pregame_(std::move(pregame)), update_(std::move(update)) {}

  void Execute(std::string mode, bool reset_final_score) override;

 private:
  std::shared_ptr<IQuickGamePregame> pregame_;
  std::shared_ptr<UpdateGameCreationCommand> update_;
};

// Marks the option at CurrentFinalScoreIndex selected and every other one not. Any context.
class SelectFinalScoreCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<IQuickGamePregame>;
  explicit SelectFinalScoreCommand(std::shared_ptr<IQuickGamePregame> pregame)
      : pregame_(std::move(pregame)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IQuickGamePregame> pregame_;
};

class SetBetCommand final : public core::RunnableCommandWith<int> {
 public:
  using Inject = engine::Inject<IQuickGamePregame, UpdateGameCreationCommand>;
  SetBetCommand(std::shared_ptr<IQuickGamePregame> pregame,
                std::shared_ptr<UpdateGameCreationCommand> update)
      : pregame_(std::move(pregame)), update_(std::move(update)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute(int index) override;

 private:
  std::shared_ptr<IQuickGamePregame> pregame_;
  std::shared_ptr<UpdateGameCreationCommand> update_;
};

class SetNextBetCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<IQuickGamePregame>;
  explicit SetNextBetCommand(std::shared_ptr<IQuickGamePregame> pregame)
      : pregame_(std::move(pregame)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IQuickGamePregame> pregame_;
};

class SetPreviousBetCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<IQuickGamePregame>;
  explicit SetPreviousBetCommand(std::shared_ptr<IQuickGamePregame> pregame)
      : pregame_(std::move(pregame)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IQuickGamePregame> pregame_;
};

// The pairs choice itself is written by its runner; the command only leads to the record.
class SelectPairsKozelModeCommand final : public core::RunnableCommand {
 public:
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override { return core::ExecutionResult::Success(); }
};

// A command, then on its success the record.
template <class TCommand>
class ThenUpdateGameCreationChain final : public core::CommandChain {
 public:
  using Inject = engine::Inject<TCommand, UpdateGameCreationCommand>;
  ThenUpdateGameCreationChain(std::shared_ptr<TCommand> command,
                              std::shared_ptr<UpdateGameCreationCommand> update)
      : CommandChain(std::move(command)) {
    ThenOnSuccess(std::move(update));
  }
};

using SelectFinalScoreChain = ThenUpdateGameCreationChain<SelectFinalScoreCommand>;
using SelectPairsKozelModeChain = ThenUpdateGameCreationChain<SelectPairsKozelModeCommand>;
using SetNextBetChain = ThenUpdateGameCreationChain<SetNextBetCommand>;
using SetPreviousBetChain = ThenUpdateGameCreationChain<SetPreviousBetCommand>;

// Runners: write the signal's value into the model, then run the chain. A new runner is made
// for every firing; the chains are single.
class SelectFinalScoreRunner final {
 public:
  SelectFinalScoreRunner(std::shared_ptr<IQuickGamePregame> pregame,
                         std::shared_ptr<SelectFinalScoreChain> chain)
      : pregame_(std::move(pregame)), chain_(std::move(chain)) {}
  void Run(const SelectFinalScoreSignal& signal) {
    pregame_->SetCurrentFinalScoreIndex(signal.index);
    chain_->Run();
  }

 private:
  std::shared_ptr<IQuickGamePregame> pregame_;
  std::shared_ptr<SelectFinalScoreChain> chain_;
};

class SelectPairsKozelModeRunner final {
 public:
  SelectPairsKozelModeRunner(std::shared_ptr<IQuickGamePregame> pregame,
                             std::shared_ptr<SelectPairsKozelModeChain> chain)
      : pregame_(std::move(pregame)), chain_(std::move(chain)) {}
  void Run(const SetPairsKozelModeSignal& signal) {
    SetKozelPairs(*pregame_, signal.pairs);
    chain_->Run();
  }

 private:
  std::shared_ptr<IQuickGamePregame> pregame_;
  std::shared_ptr<SelectPairsKozelModeChain> chain_;
};

}  // namespace matchmaking
