#pragma once
// The invitation popup "GameInvitation": its presenter, the decline it sends and its bindings.
// Frame loop only.
//
// The presenter (initialised when the container starts) follows the shared invitation: the
// inviter's name and avatar, and the game line "invitation_game_info" with the mode's name and
// the final score. Accept fires AcceptInvitationSignal, decline DeclineInvitationSignal. Each
// activation of the scene resets the buttons and drains the life bar over the popup's life;
// each deactivation stops it.
//
// GameInvitationInstaller binds, in the popup's container: SendInvitationDeclineCommand; the
// view; the presenter; the scene's activation and deactivation to the life bar;
// DeclineInvitationSignal -> hide the popup, then SendInvitationDeclineCommand (operation 138
// with the room); declares AcceptInvitationSignal -> AcceptChain (the parent's), then the
// accepting state.

#include <memory>

#include "core/commands/runnable_command.h"
#include "core/presenters/disposable_presenter.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"
#include "matchmaking/invitations/game_vs_friend_joining.h"
#include "matchmaking/invitations/invitation_commands.h"
#include "matchmaking/protocol/private_room_messages.h"
#include "matchmaking/views/private_game_views.h"

namespace matchmaking {

// The game line: "invitation_game_info" with the mode's translated name and the final score.
std::string InvitationGameInfo(const std::string& game_mode, int final_score);

class GameInvitationPresenter final : public core::DisposablePresenter,
                                      public engine::IInitializable,
                                      public views::IGameInvitationViewDelegate {
 public:
  using Inject = engine::Inject<views::IGameInvitationView, IGameVsFriendJoiningReactive,
                                engine::SignalBus, InvitationTimings>;
  GameInvitationPresenter(std::shared_ptr<views::IGameInvitationView> view,
                          std::shared_ptr<IGameVsFriendJoiningReactive> model,
                          std::shared_ptr<engine::SignalBus> signal_bus,
                          std::shared_ptr<InvitationTimings> timings);
  ~GameInvitationPresenter() override;
  void Initialize() override;

  void StartProgressAnimation();
  void StopProgressAnimation();
  void SetAcceptingState();

  void OnAccept() override;
  void OnDecline() override;

 private:
  void ShowGameInfo();

  std::shared_ptr<views::IGameInvitationView> view_;
  std::shared_ptr<IGameVsFriendJoiningReactive> model_;
  std::shared_ptr<InvitationTimings> timings_;
};

class SendInvitationDeclineCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<protocol::IPrivateRoomMessages, GameVsFriendJoining>;
  SendInvitationDeclineCommand(std::shared_ptr<protocol::IPrivateRoomMessages> messages,
                               std::shared_ptr<GameVsFriendJoining> model)
      : messages_(std::move(messages)), model_(std::move(model)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<protocol::IPrivateRoomMessages> messages_;
  std::shared_ptr<GameVsFriendJoining> model_;
};

class GameInvitationInstaller {
 public:
  explicit GameInvitationInstaller(std::shared_ptr<views::IGameInvitationView> view)
      : view_(std::move(view)) {}
  void InstallBindings(engine::Container& container) const;

 private:
  std::shared_ptr<views::IGameInvitationView> view_;
};

// The process-wide model, commands and routes of invitations (in the project container):
// JoinByCodeSignal -> JoinByRoomCodeChain; JoinVsFriendRoomSignal -> JoinRoomByInviteCommand;
// InvitationToPlayReceivedSignal -> InvitationDispatcher (fill, then dispatch);
// HandleDelayedInvitationSignal -> InvitationDispatcher::OnEnterLobby. Declares
// DeclineInvitationSignal and JoinByCodeSignal. The container must bind the player model, the
// friends model, the scene controller, awaiter and manager, the connection tasks, the room
// requests, game::IRoomOccupancy, the sender and the command executor.
class SharedGameVsFriendModelInstaller {
 public:
  explicit SharedGameVsFriendModelInstaller(InvitationTimings timings = {}) : timings_(timings) {}
  void InstallBindings(engine::Container& container) const;

 private:
  InvitationTimings timings_;
};

}  // namespace matchmaking
