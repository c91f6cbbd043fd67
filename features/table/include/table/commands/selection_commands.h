#pragma once
// The local player's selections: the hand bone pressed, the desk bone to join, the empty desk,
// and the selected bone's return to its hand slot when the application resumes. Game
// commands; frame loop only. A failing command leaves the turn as it found it.

#include <memory>

#include "core/signals/app_signals.h"
#include "engine/container.h"
#include "engine/signal_bus.h"
#include "table/commands/game_command.h"
#include "table/model/active_turn.h"
#include "table/model/desk.h"
#include "table/signals/table_signals.h"

namespace game {

// Puts a hand bone's view back in its slot (the hand's placement resolver does it).
class ISelectedBoneReturn {
 public:
  virtual ~ISelectedBoneReturn() = default;
  virtual void ReturnToHand(BoneOnHand bone) = 0;
  // The bone stays selected in the hand while the player chooses the end it goes to.
  virtual void HoldForChoice(BoneOnHand bone) = 0;
};

// SelectedOnHand := the pressed bone.
class SaveHandSelectionCommand final : public GameCommand {
 public:
  using Inject = engine::Inject<IActiveTurn>;
  explicit SaveHandSelectionCommand(std::shared_ptr<IActiveTurn> turn) : turn_(std::move(turn)) {}

  void RunFromSignal(const BoneOnHandSelectedSignal& signal) {
    bone_ = signal.Bone;
    Run();
  }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IActiveTurn> turn_;
  int bone_ = -1;
};

// Reads (and clears) the buffered desk selection: -1 on an empty desk selects no parent;
// otherwise the placed bone with that id, or Failure(Unspecified) when none is placed.
class SaveDeskSelectionCommand final : public GameCommand {
 public:
  using Inject = engine::Inject<SaveDeskSelectionBuffer, IActiveTurn, IDesk>;
  SaveDeskSelectionCommand(std::shared_ptr<SaveDeskSelectionBuffer> buffer,
                           std::shared_ptr<IActiveTurn> turn, std::shared_ptr<IDesk> desk)
      : buffer_(std::move(buffer)), turn_(std::move(turn)), desk_(std::move(desk)) {}

  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<SaveDeskSelectionBuffer> buffer_;
  std::shared_ptr<IActiveTurn> turn_;
  std::shared_ptr<IDesk> desk_;
};

// On an empty desk fires BoneOnDeskSelectedSignal with -1; else Failure(Unspecified).
class TriggerEmptyParentSelectionCommand final : public GameCommand {
 public:
  using Inject = engine::Inject<IDesk, engine::SignalBus>;
  TriggerEmptyParentSelectionCommand(std::shared_ptr<IDesk> desk,
                                     std::shared_ptr<engine::SignalBus> bus)
      : desk_(std::move(desk)), bus_(std::move(bus)) {}

  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IDesk> desk_;
  std::shared_ptr<engine::SignalBus> bus_;
};

// On resume with a bone selected, puts that bone's view back in its slot; the selection stays.
// Failure(Unspecified) without a selection (or without a hand to return it to).
class ReturnSelectedBoneToHand final : public GameCommand {
 public:
  using Inject = engine::Inject<IActiveTurn, engine::Optional<ISelectedBoneReturn>>;
  ReturnSelectedBoneToHand(std::shared_ptr<IActiveTurn> turn,
                           std::shared_ptr<ISelectedBoneReturn> resolver)
      : turn_(std::move(turn)), resolver_(std::move(resolver)) {}

  // Runs only when the application resumed (pause flag false).
  void RunAfterPause(const core::AppPauseSignal& signal);
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IActiveTurn> turn_;
  std::shared_ptr<ISelectedBoneReturn> resolver_;
};

}  // namespace game
