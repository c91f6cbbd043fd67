#pragma once
// The moves through the tournaments scenes: opening a tournament's details (by index or by the
// key the results screen asks for), the rules popup (also once per device on the first visit),
// the result and claim of an ended tournament, the leaderboard popup and the way back to the
// lobby. Each runs through the command executor, which refuses it outside its allowed context;
// a refused link still hands its result to its chain. Frame loop only.
//
//   command                          allowed            steps
//   ShowDetailsForTournamentCommand  any                select the ongoing record at the index;
//                                                       "Tournaments" -> "Tournaments Info"
//   ShowTournamentByKeyCommand       any                select the ongoing record of the key;
//                                                       details over the lobby's bars
//   MoveToTournamentInfoCommand      TournamentDetails  "Tournaments Info" -> "Tournaments"
//   MoveToLobbyCommand               TournamentsInfo    "Tournaments" -> "Lobby_Main"
//   ShowLeaderboardCommand           TournamentDetails  the leaderboard popup, details context off
//   CloseLeaderboardCommand          the popup's        popup hidden, details context on
//   ShowTournamentInfoOnceCommand    any                the first time on the device only: the
//                                                       rules popup
//   ShowTournamentsInfoCommand       TournamentsInfo    the tournament rules in "Rules_Popup"
//   ClearTournamentsOnExitCommand    any                the three lists emptied
//   SaveSelectedEndedTournament...   any                select the ended record at the index,
//                                                       unless one is selected already
//   SetClaimingForSelectedEnded...   any                the selected record's claiming flag
//   ClearSelectedEndedTournament...  any                claiming off, selection cleared
//   RemoveSelectedEndedTournament... any                the selected record leaves the list
//   ShowClaimPopupForTournament...   any                the end popup, list context off
//   CloseClaimTournamentReward...    the popup's        popup hidden, list context on
//   SetClaimInputStateCommand        any                the end popup's claim button state
//   MoveToRewardsOpeningCommand      any                with a successful claim: bars hidden,
//                                                       "Tournaments" -> "Empty_Opening"
//
// A stored index or key is consumed by a successful run and kept after a failure.

#include <memory>
#include <optional>
#include <string>

#include "core/commands/command_chain.h"
#include "core/commands/execution_guard.h"
#include "core/commands/runnable_command.h"
#include "core/scenes/scene_transition_controller.h"
#include "engine/container.h"
#include "engine/preferences.h"
#include "engine/signal_bus.h"
#include "table/api/rules.h"
#include "tournaments/commands/message_commands.h"
#include "tournaments/model/tournaments_collection.h"
#include "tournaments/signals/tournament_signals.h"
#include "wire/messaging/response_cache.h"

namespace tournaments {

using core::ExecutionContext;
using core::ExecutionResult;

// A command that may run anywhere unless it says otherwise.
class FlowCommand : public core::RunnableCommand {
 public:
  ExecutionContext GetAllowedContext() const override { return allowed_; }

 protected:
  explicit FlowCommand(ExecutionContext allowed = ExecutionContext::Any) : allowed_(allowed) {}

 private:
  ExecutionContext allowed_;
};

class ShowDetailsForTournamentCommand final : public FlowCommand {
 public:
  using Inject = engine::Inject<ITournamentsCollection, core::SceneTransitionController>;
  ShowDetailsForTournamentCommand(std::shared_ptr<ITournamentsCollection> tournaments,
                                  std::shared_ptr<core::SceneTransitionController> scenes)
      : tournaments_(std::move(tournaments)), scenes_(std::move(scenes)) {}
  ExecutionResult Execute() override;
  void RunFromValue(int index) {
    index_ = index;
    Run();
  }

 private:
  std::shared_ptr<ITournamentsCollection> tournaments_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
  int index_ = -1;
};

class ShowTournamentByKeyCommand final : public FlowCommand {
 public:
  using Inject =
      engine::Inject<ITournamentsCollection, core::SceneTransitionController, engine::SignalBus>;
  ShowTournamentByKeyCommand(std::shared_ptr<ITournamentsCollection> tournaments,
                             std::shared_ptr<core::SceneTransitionController> scenes,
                             std::shared_ptr<engine::SignalBus> signal_bus)
      : tournaments_(std::move(tournaments)),
        scenes_(std::move(scenes)),
        signal_bus_(std::move(signal_bus)) {}
  ExecutionResult Execute() override;
  void SetKey(std::string key) { key_ = std::move(key); }

 private:
  std::shared_ptr<ITournamentsCollection> tournaments_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::optional<std::string> key_;
};

// A scene change with no state: hide `from`, show `to`.
class TransitionCommand : public FlowCommand {
 public:
  ExecutionResult Execute() override {
    scenes_->MakeTransition(to_, from_);
    return ExecutionResult::Success();
  }

 protected:
  TransitionCommand(std::shared_ptr<core::SceneTransitionController> scenes,
                    ExecutionContext allowed, std::string_view to, std::string_view from)
      : FlowCommand(allowed), scenes_(std::move(scenes)), to_(to), from_(from) {}

 private:
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::string_view to_;
  std::string_view from_;
};

class MoveToTournamentInfoCommand final : public TransitionCommand {
 public:
  using Inject = engine::Inject<core::SceneTransitionController>;
  explicit MoveToTournamentInfoCommand(std::shared_ptr<core::SceneTransitionController> scenes);
};

class MoveToLobbyCommand final : public TransitionCommand {
 public:
  using Inject = engine::Inject<core::SceneTransitionController>;
  explicit MoveToLobbyCommand(std::shared_ptr<core::SceneTransitionController> scenes);
};

// A popup over a scene: showing it loads the popup and turns the scene's context off; closing
// it hides the popup (not at once) and turns the context back on.
class PopupCommand : public FlowCommand {
 public:
  ExecutionResult Execute() override;

 protected:
  PopupCommand(std::shared_ptr<core::SceneTransitionController> scenes,
               std::shared_ptr<core::IContextManger> contexts, ExecutionContext allowed,
               std::string_view popup, ExecutionContext under, bool show)
      : FlowCommand(allowed),
        scenes_(std::move(scenes)),
        contexts_(std::move(contexts)),
        popup_(popup),
        under_(under),
        show_(show) {}

 private:
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<core::IContextManger> contexts_;
  std::string_view popup_;
  ExecutionContext under_;
  bool show_;
};

#define TESSORIA_TOURNAMENTS_POPUP(name)                                                  \
  class name final : public PopupCommand {                                                \
   public:                                                                                \
    using Inject = engine::Inject<core::SceneTransitionController, core::IContextManger>; \
    name(std::shared_ptr<core::SceneTransitionController> scenes,                         \
         std::shared_ptr<core::IContextManger> contexts);                                 \
  };
TESSORIA_TOURNAMENTS_POPUP(ShowLeaderboardCommand)
TESSORIA_TOURNAMENTS_POPUP(CloseLeaderboardCommand)
TESSORIA_TOURNAMENTS_POPUP(ShowClaimPopupForTournamentCommand)
TESSORIA_TOURNAMENTS_POPUP(CloseClaimTournamentRewardCommand)
#undef TESSORIA_TOURNAMENTS_POPUP

// The rules popup's first showing; the preference remembers it for the device.
class ShowTournamentInfoOnceCommand final : public FlowCommand {
 public:
  using Inject = engine::Inject<engine::Preferences, engine::SignalBus>;
  ShowTournamentInfoOnceCommand(std::shared_ptr<engine::Preferences> preferences,
                                std::shared_ptr<engine::SignalBus> signal_bus)
      : preferences_(std::move(preferences)), signal_bus_(std::move(signal_bus)) {}
  ExecutionResult Execute() override;

 private:
  std::shared_ptr<engine::Preferences> preferences_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
};

class ShowTournamentsInfoCommand final : public FlowCommand {
 public:
  using Inject =
      engine::Inject<game::IRules, core::IContextManger, core::SceneTransitionController>;
  ShowTournamentsInfoCommand(std::shared_ptr<game::IRules> rules,
                             std::shared_ptr<core::IContextManger> contexts,
                             std::shared_ptr<core::SceneTransitionController> scenes)
      : FlowCommand(ExecutionContext::TournamentsInfo),
        rules_(std::move(rules)),
        contexts_(std::move(contexts)),
        scenes_(std::move(scenes)) {}
  ExecutionResult Execute() override;

 private:
  std::shared_ptr<game::IRules> rules_;
  std::shared_ptr<core::IContextManger> contexts_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
};

// Works on the tournaments model alone.
class ModelCommand : public FlowCommand {
 protected:
  explicit ModelCommand(std::shared_ptr<ITournamentsCollection> tournaments)
      : tournaments_(std::move(tournaments)) {}
  std::shared_ptr<ITournamentsCollection> tournaments_;
};

#define TESSORIA_TOURNAMENTS_MODEL_COMMAND(name)                     \
  using Inject = engine::Inject<ITournamentsCollection>;             \
  explicit name(std::shared_ptr<ITournamentsCollection> tournaments) \
      : ModelCommand(std::move(tournaments)) {}                      \
  ExecutionResult Execute() override;

class ClearTournamentsOnExitCommand final : public ModelCommand {
 public:
  TESSORIA_TOURNAMENTS_MODEL_COMMAND(ClearTournamentsOnExitCommand)
};

class SaveSelectedEndedTournamentCommand final : public ModelCommand {
 public:
  TESSORIA_TOURNAMENTS_MODEL_COMMAND(SaveSelectedEndedTournamentCommand)
  void SetIndex(int index) { index_ = index; }

 private:
  int index_ = -1;
};

class SetClaimingForSelectedEndedTournamentCommand final : public ModelCommand {
 public:
  TESSORIA_TOURNAMENTS_MODEL_COMMAND(SetClaimingForSelectedEndedTournamentCommand)
  void SetIsClaiming(bool claiming) { claiming_ = claiming; }

 private:
  bool claiming_ = false;
};

class ClearSelectedEndedTournamentCommand final : public ModelCommand {
 public:
  TESSORIA_TOURNAMENTS_MODEL_COMMAND(ClearSelectedEndedTournamentCommand)
};

class RemoveSelectedEndedTournamentFromListCommand final : public ModelCommand {
 public:
  TESSORIA_TOURNAMENTS_MODEL_COMMAND(RemoveSelectedEndedTournamentFromListCommand)
};
#undef TESSORIA_TOURNAMENTS_MODEL_COMMAND

// The end popup's claim button as the claim flow drives it.
enum class ClaimButtonState { Idle, Requesting };
class IClaimButton {
 public:
  virtual ~IClaimButton() = default;
  // The popup's own back button is interactable only while Idle.
  virtual void SetClaimButtonState(ClaimButtonState state) = 0;
};

class SetClaimInputStateCommand : public FlowCommand {
 public:
  ExecutionResult Execute() override {
    button_->SetClaimButtonState(state_);
    return ExecutionResult::Success();
  }

 protected:
  SetClaimInputStateCommand(std::shared_ptr<IClaimButton> button, ClaimButtonState state)
      : button_(std::move(button)), state_(state) {}

 private:
  std::shared_ptr<IClaimButton> button_;
  ClaimButtonState state_;
};

class SetRequestingClaimInputStateCommand final : public SetClaimInputStateCommand {
 public:
  using Inject = engine::Inject<IClaimButton>;
  explicit SetRequestingClaimInputStateCommand(std::shared_ptr<IClaimButton> button)
      : SetClaimInputStateCommand(std::move(button), ClaimButtonState::Requesting) {}
};

class ResetClaimInputStateCommand final : public SetClaimInputStateCommand {
 public:
  using Inject = engine::Inject<IClaimButton>;
  explicit ResetClaimInputStateCommand(std::shared_ptr<IClaimButton> button)
      : SetClaimInputStateCommand(std::move(button), ClaimButtonState::Idle) {}
};

class MoveToRewardsOpeningCommand final : public FlowCommand {
 public:
  using Inject =
      engine::Inject<core::IResponseCache, core::SceneTransitionController, engine::SignalBus>;
  MoveToRewardsOpeningCommand(std::shared_ptr<core::IResponseCache> responses,
                              std::shared_ptr<core::SceneTransitionController> scenes,
                              std::shared_ptr<engine::SignalBus> signal_bus)
      : responses_(std::move(responses)),
        scenes_(std::move(scenes)),
        signal_bus_(std::move(signal_bus)) {}
  ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::IResponseCache> responses_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
};

// The refreshed list, then the tournament of the key.
class DispatchShowRequestedTournamentChain final : public core::CommandChain {
 public:
  using Inject = engine::Inject<RequestTournamentsCommand, WaitForTournamentInfoCommand,
                                ShowTournamentByKeyCommand>;
  DispatchShowRequestedTournamentChain(std::shared_ptr<RequestTournamentsCommand> request,
                                       std::shared_ptr<WaitForTournamentInfoCommand> wait,
                                       std::shared_ptr<ShowTournamentByKeyCommand> show);
  void RunFromValue(std::string key) {
    show_->SetKey(std::move(key));
    Run();
  }

 private:
  std::shared_ptr<ShowTournamentByKeyCommand> show_;
  std::shared_ptr<core::CommandChain> wait_;
};

// Select, mark claiming, ask for the result; its reply opens the end popup, anything else
// clears the selection. A second press while one is selected stops at the first link.
class DispatchGetRewardSignalChain final : public core::CommandChain {
 public:
  using Inject =
      engine::Inject<SaveSelectedEndedTournamentCommand,
                     SetClaimingForSelectedEndedTournamentCommand,
                     RequestClaimTournamentRewardCommand, WaitForClaimResponseCommand,
                     ShowClaimPopupForTournamentCommand, ClearSelectedEndedTournamentCommand>;
  DispatchGetRewardSignalChain(
      std::shared_ptr<SaveSelectedEndedTournamentCommand> save,
      std::shared_ptr<SetClaimingForSelectedEndedTournamentCommand> claiming,
      std::shared_ptr<RequestClaimTournamentRewardCommand> request,
      std::shared_ptr<WaitForClaimResponseCommand> wait,
      std::shared_ptr<ShowClaimPopupForTournamentCommand> show,
      std::shared_ptr<ClearSelectedEndedTournamentCommand> clear);
  void RunFromValue(int index) {
    save_->SetIndex(index);
    claiming_->SetIsClaiming(true);
    Run();
  }

 private:
  std::shared_ptr<SaveSelectedEndedTournamentCommand> save_;
  std::shared_ptr<SetClaimingForSelectedEndedTournamentCommand> claiming_;
  std::shared_ptr<core::CommandChain> marked_;
  std::shared_ptr<core::CommandChain> request_;
  std::shared_ptr<core::CommandChain> wait_;
};

// The end popup's claim: the button spins, operation 68; its reply closes the popup, drops the
// record and opens the reward cards; anything else sets the button back to idle.
class DispatchClaimRewardsSignalChain final : public core::CommandChain {
 public:
  using Inject =
      engine::Inject<SetRequestingClaimInputStateCommand, RequestTrueClaimTournamentRewardCommand,
                     WaitForTrueClaimResponseCommand, ResetClaimInputStateCommand,
                     CloseClaimTournamentRewardCommand,
                     RemoveSelectedEndedTournamentFromListCommand,
                     ClearSelectedEndedTournamentCommand, MoveToRewardsOpeningCommand>;
  DispatchClaimRewardsSignalChain(
      std::shared_ptr<SetRequestingClaimInputStateCommand> requesting,
      std::shared_ptr<RequestTrueClaimTournamentRewardCommand> request,
      std::shared_ptr<WaitForTrueClaimResponseCommand> wait,
      std::shared_ptr<ResetClaimInputStateCommand> reset,
      std::shared_ptr<CloseClaimTournamentRewardCommand> close,
      std::shared_ptr<RemoveSelectedEndedTournamentFromListCommand> remove,
      std::shared_ptr<ClearSelectedEndedTournamentCommand> clear,
      std::shared_ptr<MoveToRewardsOpeningCommand> open);

 private:
  std::shared_ptr<core::CommandChain> request_;
  std::shared_ptr<core::CommandChain> wait_;
  std::shared_ptr<core::CommandChain> close_;
  std::shared_ptr<core::CommandChain> remove_;
  std::shared_ptr<core::CommandChain> clear_;
};

// Close the end popup without claiming: the reward stays claimable.
class CloseClaimRewardsSignalChain final : public core::CommandChain {
 public:
  using Inject = engine::Inject<CloseClaimTournamentRewardCommand, ResetClaimInputStateCommand,
                                ClearSelectedEndedTournamentCommand>;
  CloseClaimRewardsSignalChain(std::shared_ptr<CloseClaimTournamentRewardCommand> close,
                               std::shared_ptr<ResetClaimInputStateCommand> reset,
                               std::shared_ptr<ClearSelectedEndedTournamentCommand> clear);

 private:
  std::shared_ptr<core::CommandChain> reset_;
};

}  // namespace tournaments
