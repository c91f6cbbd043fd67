/*
 * Shows an invitation to a friend's game and connects the invitation commands to their signals.
 * The presenter follows the joining model and redraws the popup when the mode, score or sender
 * changes; its buttons just fire signals, and the installers' handlers do the work. The popup
 * installer covers the scene itself, while the shared one binds the model, the chains and the
 * dispatcher that the popup resolves, so its bindings must be available before the popup is used.
 */
#include "matchmaking/invitations/game_invitation_popup.h"

#include <array>
#include <string>

#include "core/feature_signals/friends_signals.h"
#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/signals/scene_signals.h"
#include "core/utils/signal_binding.h"
#include "wire/connection/connection_signals.h"

namespace matchmaking {

using core::LocalizationManager;
using core::SceneNames;

std::string InvitationGameInfo(const std::string& game_mode, int final_score) {
  // An empty text keeps a half-filled line off the popup until the mode arrives.
  if (game_mode.empty()) return {};  // not known yet
  const std::string format = LocalizationManager::GetTranslation("invitation_game_info");
  // The order matters to the translated pattern: the mode's name comes first and the score second.
  const std::array<std::string, 2> args{LocalizationManager::GetTranslation(game_mode),
                                        std::to_string(final_score)};
  // A pattern that cannot be filled in is shown unchanged.
  return core::TryFormatComposite(format, args).value_or(format);
}

GameInvitationPresenter::GameInvitationPresenter(
    std::shared_ptr<views::IGameInvitationView> view,
    std::shared_ptr<IGameVsFriendJoiningReactive> model,
    std::shared_ptr<engine::SignalBus> signal_bus, std::shared_ptr<InvitationTimings> timings)
    : DisposablePresenter(std::move(signal_bus)),
      view_(std::move(view)),
      model_(std::move(model)),
      timings_(std::move(timings)) {}

GameInvitationPresenter::~GameInvitationPresenter() {
  // The view is shared and may live longer than the presenter, so it must not keep a pointer to
  // it.
  view_->SetDelegate(nullptr);
}

// Sets the fixed texts, registers for the buttons and subscribes to the model. The subscriptions
// go into disposables_, since their lambdas capture this and must not run after the presenter is
// gone.
void GameInvitationPresenter::Initialize() {
  view_->SetTexts({LocalizationManager::GetTranslation("invitation/title"),
                   LocalizationManager::GetTranslation("invitation/accept"),
                   LocalizationManager::GetTranslation("invitation/decline")});
  view_->SetDelegate(this);
  // Mode and score share one line of text, so a change to either redraws it from the current
  // values of both.
  disposables_.Add(
      model_->GameModeReactive().Value().Subscribe([this](const std::string&) { ShowGameInfo(); }));
  disposables_.Add(
      model_->FinalScoreReactive().Value().Subscribe([this](const int&) { ShowGameInfo(); }));
  // A link names no sender: its room is named instead.
  disposables_.Add(
      model_->OpponentUsernameReactive().Value().Subscribe([this](const std::string& name) {
        // An empty name stands for an invitation by link and gets a translated text in its place.
        view_->SetUsername(name.empty() ? LocalizationManager::GetTranslation("invitation/by_link")
                                        : name);
      }));
  disposables_.Add(model_->OpponentAvatarUrlReactive().Value().Subscribe(
      [this](const std::string& url) { view_->SetAvatar(url); }));
}

void GameInvitationPresenter::ShowGameInfo() {
  // The mode and score go into the view's bet field; no stake is shown here.
  view_->SetBet(
      InvitationGameInfo(model_->GameModeReactive().Get(), model_->FinalScoreReactive().Get()));
}

void GameInvitationPresenter::StartProgressAnimation() {
  // Resets the view first, because the popup may still be in the accepting state from the last
  // invitation.
  view_->SetDefaultState();
  // The bar runs for show_timeout, passed as a bare count in that duration's own unit.
  view_->AnimateReversedProgress(timings_->show_timeout.count());
}

void GameInvitationPresenter::StopProgressAnimation() {
  // The reset also takes away an accepting state, so the popup is hidden in its normal look.
  view_->SetDefaultState();
  view_->StopAnimation();
}

void GameInvitationPresenter::SetAcceptingState() {
  view_->SetAcceptingState();
}

void GameInvitationPresenter::OnAccept() {
  // The presenter does not change the view here; the signal's handler starts the chain and then
  // calls SetAcceptingState.
  signal_bus_->Fire(AcceptInvitationSignal{});
}

void GameInvitationPresenter::OnDecline() {
  signal_bus_->Fire(DeclineInvitationSignal{});
}

core::ExecutionResult SendInvitationDeclineCommand::Execute() {
  // The room id is read from the model at this moment, so the model must still describe the
  // invitation being declined.
  messages_->DeclineInvitation(model_->room_id);
  return core::ExecutionResult::Success();
}

void GameInvitationInstaller::InstallBindings(engine::Container& container) const {
  using core::utils::DeclareAndBind;
  container.Bind<SendInvitationDeclineCommand>().AsSingle();
  container.Bind<views::IGameInvitationView>().FromInstance(view_);
  // NonLazy creates the presenter without waiting for a first request, so it can follow the model
  // before the popup is first shown.
  container.BindInterfacesAndSelfTo<GameInvitationPresenter>().AsSingle().NonLazy();
  const std::string scene(SceneNames::Popup_GameInvitation);
  // The countdown starts when the popup's scene is shown, not when the invitation arrives.
  container.BindSignal<core::SceneActivatedSignal>()
      .When([scene](const core::SceneActivatedSignal& s) { return s.SceneName() == scene; })
      .ToMethod<GameInvitationPresenter>(
          [](GameInvitationPresenter& p, core::SceneActivatedSignal&) {
            p.StartProgressAnimation();
          })
      .FromResolve();
  // Hiding the popup by whatever route stops the countdown.
  container.BindSignal<core::SceneDeactivatedSignal>()
      .When([scene](const core::SceneDeactivatedSignal& s) { return s.SceneName() == scene; })
      .ToMethod<GameInvitationPresenter>(
          [](GameInvitationPresenter& p, core::SceneDeactivatedSignal&) {
            p.StopProgressAnimation();
          })
      .FromResolve();
  auto* owner = &container;
  // The popup is closed before the decline is sent. The signal is declared by the shared
  // installer, so here it is just subscribed to.
  container.BindSignal<DeclineInvitationSignal>().ToFunction([owner](DeclineInvitationSignal&) {
    owner->Resolve<core::SceneTransitionController>()->DeactivateIfActive(
        SceneNames::Popup_GameInvitation, false);
    owner->Resolve<SendInvitationDeclineCommand>()->Run();
  });
  // This signal is declared here, together with its one handler. The chain is started first, and
  // then the popup changes to its accepting state.
  DeclareAndBind<AcceptInvitationSignal>(container).ToFunction([owner](AcceptInvitationSignal&) {
    owner->Resolve<AcceptChain>()->Run();
    owner->Resolve<GameInvitationPresenter>()->SetAcceptingState();
  });
}

void SharedGameVsFriendModelInstaller::InstallBindings(engine::Container& container) const {
  // One copy of the timings is shared through the container; the presenter reads show_timeout from
  // it.
  container.BindInstance(std::make_shared<InvitationTimings>(timings_));
  container.Bind<RequestFriendsAndWaitForResponseCommand>().AsSingle();
  // The popup's presenter and the commands meet in this single model, which is how a filled-in
  // invitation reaches the view.
  container.BindInterfacesAndSelfTo<GameVsFriendJoining>().AsSingle();
  container.Bind<JoinRoomByInviteCommand>().AsSingle();
  container.Bind<InvitationEnsureSufficientFundsCommand>().AsSingle();
  container.Bind<AcceptInvitationCommand>().AsSingle();
  container.Bind<DeclineInvitationCommand>().AsSingle();
  container.Bind<FillInvitationModelCommand>().AsSingle();
  container.Bind<ShowInvitationCommand>().AsSingle();
  container.Bind<ValidateInvitationCommand>().AsSingle();
  container.Bind<SaveRoomCodeCommand>().AsSingle();
  container.Bind<AcceptChain>().AsSingle();
  container.Bind<JoinByRoomCodeChain>().AsSingle();
  container.Bind<InvitationDispatcher>().AsSingle();
  container.Bind<protocol::IPrivateRoomMessages, protocol::PrivateRoomMessages>().AsSingle();
  // The handler above belongs to the popup's installer, so a decline fired while that is not
  // installed has no subscriber, and this option allows it.
  container.DeclareSignal<DeclineInvitationSignal>(
      engine::SignalOptions{.may_have_no_subscriber = true});
  container.DeclareSignal<JoinByCodeSignal>();
  container.DeclareSignal<core::HandleDelayedInvitationSignal>();

  // The chain receives the whole signal through FromSignal instead of a plain Run, so it can read
  // what the signal carries.
  container.BindSignal<JoinByCodeSignal>()
      .ToMethod<JoinByRoomCodeChain>(
          [](JoinByRoomCodeChain& c, JoinByCodeSignal& s) { c.FromSignal(s); })
      .FromResolve();
  container.BindSignal<core::JoinVsFriendRoomSignal>()
      .ToMethod<JoinRoomByInviteCommand>(
          [](JoinRoomByInviteCommand& c, core::JoinVsFriendRoomSignal&) { c.Run(); })
      .FromResolve();
  // Received and delayed invitations go to the same single dispatcher, so state it keeps from one
  // is there for the other.
  container.BindSignal<accounts::InvitationToPlayReceivedSignal>()
      .ToMethod<InvitationDispatcher>(
          [](InvitationDispatcher& d, accounts::InvitationToPlayReceivedSignal& s) {
            d.OnReceivedInvitation(s);
          })
      .FromResolve();
  // The delayed signal's content is not used; it just tells the dispatcher that the lobby has been
  // entered.
  container.BindSignal<core::HandleDelayedInvitationSignal>()
      .ToMethod<InvitationDispatcher>(
          [](InvitationDispatcher& d, core::HandleDelayedInvitationSignal&) { d.OnEnterLobby(); })
      .FromResolve();
}

}  // namespace matchmaking
