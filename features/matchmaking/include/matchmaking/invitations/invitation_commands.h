#pragma once
// Keeping, dispatching, accepting and declining an invitation to a friend's game. Frame loop
// only. Every command here runs in any execution context.
//
// FillInvitationModelCommand copies the invitation into GameVsFriendJoining, then: while
// "Login" is shown, not yet loaded, or still on its way in (the lobby not yet entered since
// start-up) the invitation is deferred to the next lobby entry; during
// an opponent search, a game or the results, or in any room, it is dropped.
//
// SaveRoomCodeCommand turns its RoomCode into RoomId "private-room-" + code (no code:
// Failure(CommandWasNotInitialized), the model untouched).
//
// InvitationEnsureSufficientFundsCommand: the balance of the stake's currency covers the stake
// (equal passes, a stake of -1 always). Short: the instant-buy message, Failure
// (InsufficientFunds).
//
// RequestFriendsAndWaitForResponseCommand asks for the friend list and waits at most
// friends_wait for the reply; Success either way (at once when no request runs).
//
// AcceptInvitationCommand: the Game context on (the Lobby context off, kept in mind); "Game"
// and "Search Opponents Private" loaded hidden; the players' cache cleared; the connection
// manager told to join the invitation's room; then at most join_timeout for a room. In a room:
// the private search over the lobby background, Success. Otherwise (a failed room task, the
// time-out, or the scenes not hidden within preload_timeout): the Game context off, the
// connection manager back to the lobby, the invitation popup hidden, the warning, the Lobby
// context back when it was on, Failure(Unspecified).
//
// JoinRoomByInviteCommand (on JoinVsFriendRoomSignal): outside a room, joins RoomId (join
// only, never create) without the local "frame" and "avatar"; in a room Failure.
//
// DeclineInvitationCommand fires DeclineInvitationSignal and is Failure(Unspecified).
//
// AcceptChain: funds; on success friends wait then accept; on failure decline.
// JoinByRoomCodeChain: SaveRoomCodeCommand, then whatever its result friends wait then accept.

#include <memory>
#include <string>

#include "accounts/api/invitation_signals.h"
#include "core/commands/async_command.h"
#include "core/commands/command_chain.h"
#include "core/commands/execution_guard.h"
#include "core/commands/runnable_command.h"
#include "core/models/player_global_data.h"
#include "core/scenes/scene_awaiter.h"
#include "core/scenes/scene_manager.h"
#include "core/scenes/scene_transition_controller.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/signal_bus.h"
#include "engine/time_kind.h"
#include "friends/api/friends_data.h"
#include "matchmaking/invitations/game_vs_friend_joining.h"
#include "matchmaking/private_game/private_game_signals.h"
#include "matchmaking/protocol/room_request.h"
#include "table/api/players.h"
#include "wire/connection/connection_tasks.h"

namespace matchmaking {

struct InvitationTimings {
  engine::Seconds friends_wait{10.0};
  engine::Seconds join_timeout{15.0};
  engine::Seconds preload_timeout{20.0};  // the two hidden scenes of an accept
  engine::Seconds show_timeout{30.0};     // the invitation popup's life
};

class FillInvitationModelCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<GameVsFriendJoining, core::SceneTransitionController,
                                core::SceneManager, game::IRoomOccupancy>;
  FillInvitationModelCommand(std::shared_ptr<GameVsFriendJoining> model,
                             std::shared_ptr<core::SceneTransitionController> scenes,
                             std::shared_ptr<core::SceneManager> scene_manager,
                             std::shared_ptr<game::IRoomOccupancy> room)
      : model_(std::move(model)),
        scenes_(std::move(scenes)),
        scene_manager_(std::move(scene_manager)),
        room_(std::move(room)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;
  void Process(const accounts::InvitationToPlayReceivedSignal& signal);
  // The lobby's main scene has been shown since start-up.
  void SetLobbyEntered() { lobby_entered_ = true; }

 private:
  bool lobby_entered_ = false;
  std::shared_ptr<GameVsFriendJoining> model_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<core::SceneManager> scene_manager_;
  std::shared_ptr<game::IRoomOccupancy> room_;
  std::optional<accounts::InvitationToPlayReceivedSignal> signal_;
};

// A push for somebody else than the signed-in player is dropped.
class ValidateInvitationCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<GameVsFriendJoining, core::IPlayerGlobalData>;
  ValidateInvitationCommand(std::shared_ptr<GameVsFriendJoining> model,
                            std::shared_ptr<core::IPlayerGlobalData> player)
      : model_(std::move(model)), player_(std::move(player)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<GameVsFriendJoining> model_;
  std::shared_ptr<core::IPlayerGlobalData> player_;
};

class SaveRoomCodeCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<GameVsFriendJoining>;
  explicit SaveRoomCodeCommand(std::shared_ptr<GameVsFriendJoining> model)
      : model_(std::move(model)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;
  void SetRoomCode(std::optional<std::string> code) { room_code_ = std::move(code); }

 private:
  std::shared_ptr<GameVsFriendJoining> model_;
  std::optional<std::string> room_code_;
};

class InvitationEnsureSufficientFundsCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<GameVsFriendJoining, core::IPlayerGlobalData, engine::SignalBus>;
  InvitationEnsureSufficientFundsCommand(std::shared_ptr<GameVsFriendJoining> model,
                                         std::shared_ptr<core::IPlayerGlobalData> player,
                                         std::shared_ptr<engine::SignalBus> signal_bus)
      : model_(std::move(model)), player_(std::move(player)), signal_bus_(std::move(signal_bus)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<GameVsFriendJoining> model_;
  std::shared_ptr<core::IPlayerGlobalData> player_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
};

class RequestFriendsAndWaitForResponseCommand final : public core::RunnableAsyncCommand {
 public:
  using Inject = engine::Inject<engine::SignalBus, friends::IReactiveFriendsData, engine::FrameLoop,
                                InvitationTimings>;
  RequestFriendsAndWaitForResponseCommand(std::shared_ptr<engine::SignalBus> signal_bus,
                                          std::shared_ptr<friends::IReactiveFriendsData> friends,
                                          std::shared_ptr<engine::FrameLoop> loop,
                                          std::shared_ptr<InvitationTimings> timings)
      : signal_bus_(std::move(signal_bus)),
        friends_(std::move(friends)),
        loop_(std::move(loop)),
        timings_(std::move(timings)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  engine::Task<core::ExecutionResult> Execute() override;

 private:
  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<friends::IReactiveFriendsData> friends_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<InvitationTimings> timings_;
};

class AcceptInvitationCommand final : public core::RunnableAsyncCommand {
 public:
  using Inject = engine::Inject<core::connection::IConnectionTasks, engine::SignalBus,
                                core::SceneTransitionController, core::ISceneAwaiter,
                                GameVsFriendJoining, core::IContextManger, game::IRoomOccupancy,
                                engine::FrameLoop, InvitationTimings>;
  AcceptInvitationCommand(std::shared_ptr<core::connection::IConnectionTasks> tasks,
                          std::shared_ptr<engine::SignalBus> signal_bus,
                          std::shared_ptr<core::SceneTransitionController> scenes,
                          std::shared_ptr<core::ISceneAwaiter> awaiter,
                          std::shared_ptr<GameVsFriendJoining> model,
                          std::shared_ptr<core::IContextManger> contexts,
                          std::shared_ptr<game::IRoomOccupancy> room,
                          std::shared_ptr<engine::FrameLoop> loop,
                          std::shared_ptr<InvitationTimings> timings)
      : tasks_(std::move(tasks)),
        signal_bus_(std::move(signal_bus)),
        scenes_(std::move(scenes)),
        awaiter_(std::move(awaiter)),
        model_(std::move(model)),
        contexts_(std::move(contexts)),
        room_(std::move(room)),
        loop_(std::move(loop)),
        timings_(std::move(timings)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  engine::Task<core::ExecutionResult> Execute() override;

 private:
  core::ExecutionResult Fail(bool lobby_was_active);

  std::shared_ptr<core::connection::IConnectionTasks> tasks_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<core::ISceneAwaiter> awaiter_;
  std::shared_ptr<GameVsFriendJoining> model_;
  std::shared_ptr<core::IContextManger> contexts_;
  std::shared_ptr<game::IRoomOccupancy> room_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<InvitationTimings> timings_;
};

class JoinRoomByInviteCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<GameVsFriendJoining, game::IRoomOccupancy, protocol::IRoomRequests>;
  JoinRoomByInviteCommand(std::shared_ptr<GameVsFriendJoining> model,
                          std::shared_ptr<game::IRoomOccupancy> room,
                          std::shared_ptr<protocol::IRoomRequests> rooms)
      : model_(std::move(model)), room_(std::move(room)), rooms_(std::move(rooms)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<GameVsFriendJoining> model_;
  std::shared_ptr<game::IRoomOccupancy> room_;
  std::shared_ptr<protocol::IRoomRequests> rooms_;
};

class DeclineInvitationCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<engine::SignalBus>;
  explicit DeclineInvitationCommand(std::shared_ptr<engine::SignalBus> signal_bus)
      : signal_bus_(std::move(signal_bus)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<engine::SignalBus> signal_bus_;
};

class AcceptChain final : public core::CommandChain {
 public:
  using Inject = engine::Inject<InvitationEnsureSufficientFundsCommand,
                                RequestFriendsAndWaitForResponseCommand, AcceptInvitationCommand,
                                DeclineInvitationCommand>;
  AcceptChain(std::shared_ptr<InvitationEnsureSufficientFundsCommand> funds,
              std::shared_ptr<RequestFriendsAndWaitForResponseCommand> friends_wait,
              std::shared_ptr<AcceptInvitationCommand> accept,
              std::shared_ptr<DeclineInvitationCommand> decline);

 private:
  std::shared_ptr<core::CommandChain> join_;
};

class JoinByRoomCodeChain final : public core::CommandChain {
 public:
  using Inject = engine::Inject<SaveRoomCodeCommand, RequestFriendsAndWaitForResponseCommand,
                                AcceptInvitationCommand>;
  JoinByRoomCodeChain(std::shared_ptr<SaveRoomCodeCommand> save,
                      std::shared_ptr<RequestFriendsAndWaitForResponseCommand> friends_wait,
                      std::shared_ptr<AcceptInvitationCommand> accept);
  void FromSignal(const JoinByCodeSignal& signal);

 private:
  std::shared_ptr<SaveRoomCodeCommand> save_;
  std::shared_ptr<core::CommandChain> join_;
};

// Shows the invitation popup for at most show_timeout and hides it afterwards; the time-out
// declines (the inviter's seat is freed at once). `on_closed` runs when the showing ends.
class ShowInvitationCommand final : public core::RunnableAsyncCommand {
 public:
  using Inject =
      engine::Inject<GameVsFriendJoining, core::SceneTransitionController, core::ISceneAwaiter,
                     core::IContextManger, engine::SignalBus, engine::FrameLoop, InvitationTimings>;
  ShowInvitationCommand(std::shared_ptr<GameVsFriendJoining> model,
                        std::shared_ptr<core::SceneTransitionController> scenes,
                        std::shared_ptr<core::ISceneAwaiter> awaiter,
                        std::shared_ptr<core::IContextManger> contexts,
                        std::shared_ptr<engine::SignalBus> signal_bus,
                        std::shared_ptr<engine::FrameLoop> loop,
                        std::shared_ptr<InvitationTimings> timings)
      : model_(std::move(model)),
        scenes_(std::move(scenes)),
        awaiter_(std::move(awaiter)),
        contexts_(std::move(contexts)),
        signal_bus_(std::move(signal_bus)),
        loop_(std::move(loop)),
        timings_(std::move(timings)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  engine::Task<core::ExecutionResult> Execute() override;
  bool IsShowing() const { return showing_; }
  void SetOnClosed(std::function<void()> on_closed) { on_closed_ = std::move(on_closed); }

 private:
  std::shared_ptr<GameVsFriendJoining> model_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<core::ISceneAwaiter> awaiter_;
  std::shared_ptr<core::IContextManger> contexts_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<InvitationTimings> timings_;
  std::function<void()> on_closed_;
  bool showing_ = false;
};

// Decides, once per invitation, what becomes of it. An invitation that arrives while the popup
// shows another one waits for that one to close, then is dispatched like a new one. A link's
// room code is asked about in the popup like a push, never joined unasked.
class InvitationDispatcher {
 public:
  using Inject =
      engine::Inject<GameVsFriendJoining, FillInvitationModelCommand, ValidateInvitationCommand,
                     ShowInvitationCommand, AcceptChain, SaveRoomCodeCommand>;
  InvitationDispatcher(std::shared_ptr<GameVsFriendJoining> model,
                       std::shared_ptr<FillInvitationModelCommand> fill,
                       std::shared_ptr<ValidateInvitationCommand> validate,
                       std::shared_ptr<ShowInvitationCommand> show,
                       std::shared_ptr<AcceptChain> accept,
                       std::shared_ptr<SaveRoomCodeCommand> save_code);

  // Fills the model and dispatches, or keeps the invitation while the popup shows another.
  void OnReceivedInvitation(const accounts::InvitationToPlayReceivedSignal& signal);
  void OnEnterLobby();
  void ShowOrAccept();

 private:
  void OnPopupClosed();

  std::shared_ptr<GameVsFriendJoining> model_;
  std::shared_ptr<FillInvitationModelCommand> fill_;
  std::shared_ptr<ValidateInvitationCommand> validate_;
  std::shared_ptr<ShowInvitationCommand> show_;
  std::shared_ptr<AcceptChain> accept_;
  std::shared_ptr<SaveRoomCodeCommand> save_code_;
  std::vector<accounts::InvitationToPlayReceivedSignal> waiting_;
};

}  // namespace matchmaking
