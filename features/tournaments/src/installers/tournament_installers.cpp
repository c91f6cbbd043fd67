/*
 * Connects the tournament screens to the engine container: models, views, presenters, commands,
 * network reply handlers and the signals that start them. TournamentsInfoInstaller creates the
 * models and stores them in link_, while the details, leaderboard and claim installers bind what
 * their own link_ holds. So the info installer has to run before an installer that shares its
 * link_, or that one binds fresh, empty models. At run time a signal from a presenter or from the
 * app resolves its command and runs it, and network replies reach their handlers through runners
 * bound by response key.
 */
#include "tournaments/installers/tournament_installers.h"

#include <string>

#include "core/feature_signals/game_room_signals.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/scenes/scene_names.h"
#include "core/signals/app_signals.h"
#include "core/signals/scene_signals.h"
#include "core/utils/signal_binding.h"
#include "tournaments/commands/play_commands.h"
#include "tournaments/presenters/tournament_info_presenter.h"
#include "tournaments/presenters/tournament_popup_presenters.h"
#include "tournaments/presenters/tournaments_collection_presenter.h"
#include "tournaments/protocol/tournament_handlers.h"
#include "tournaments/protocol/tournament_room.h"
#include "tournaments/signals/tournament_signals.h"
#include "wire/messaging/network_event_runner.h"
#include "wire/messaging/response_key.h"

namespace tournaments {

using core::ExecutionContext;
using core::SceneNames;
using core::utils::DeclareAndBind;

namespace {

// Binds C to itself as one shared instance, so the signal bindings and runners that resolve C
// later get the same object, with whatever state it keeps.
template <class C>
void BindSingle(engine::Container& container) {
  container.Bind<C>().AsSingle();
}

// Runs `C` on every signal `S` (through its Run), when `when` holds.
template <class S, class C>
void RunOn(engine::Container& container, std::function<bool(const S&)> when = {}) {
  // S is bound but not declared here, so it has to be declared elsewhere. The signals that belong
  // to a tournament screen go through DeclareAndBind instead.
  auto binding = container.BindSignal<S>();
  // An empty `when` leaves the binding unconditional. Passing it on regardless would throw
  // std::bad_function_call when the signal fires.
  if (when) binding.When([when](const S& s) { return when(s); });
  // FromResolve takes C from the container, so C needs a binding of its own; the installers below
  // add theirs before the signals.
  binding.template ToMethod<C>([](C& c, S&) { c.Run(); }).FromResolve();
}

// Builds a filter that passes only activations of the named scene. The name is copied into the
// closure because the filter outlives this call, and a captured string_view could dangle.
std::function<bool(const core::SceneActivatedSignal&)> Shown(std::string_view scene) {
  return [name = std::string(scene)](const core::SceneActivatedSignal& s) {
    return s.SceneName() == name;
  };
}
// Counterpart of Shown for a scene being left; it keeps its own copy of the name for the same
// reason.
std::function<bool(const core::SceneDeactivatedSignal&)> Hidden(std::string_view scene) {
  return [name = std::string(scene)](const core::SceneDeactivatedSignal& s) {
    return s.SceneName() == name;
  };
}

// Ties a response key to a handler: the runner receives the network hub, the handler and the key.
// Handler is resolved when the runner is created, so it must be bound as well.
template <class Handler>
void BindRunner(engine::Container& container, core::ResponseKey key) {
  using Runner = core::OnNetworkEventRunnerWithKey<Handler>;
  // The key is captured by value, since the factory can run after BindRunner has returned.
  container.BindInterfacesTo<Runner>().FromMethod([key](engine::Container& c) {
    return std::make_shared<Runner>(c.Resolve<core::INetworkEventsHub>(), c.Resolve<Handler>(),
                                    key);
  });
}

}  // namespace

// Binds each model under several interfaces as one object, so a change made through
// ITournamentsCollection is visible to readers of the reactive interface and of
// matchmaking::IConnectingState.
void TournamentsModels::BindInto(engine::Container& container) const {
  // A missing model is replaced by an empty one that is not stored back. Two containers bound from
  // an empty link would therefore each get their own models and not see each other's changes.
  auto list = tournaments ? tournaments : std::make_shared<TournamentsCollection>();
  auto points = progress ? progress : std::make_shared<TournamentRewardProgress>();
  container.Bind<ITournamentsCollection>().FromInstance(list);
  container.Bind<ITournamentsCollectionReactive>().FromInstance(list);
  container.Bind<matchmaking::IConnectingState>().FromInstance(list);
  container.Bind<ITournamentRewardProgress>().FromInstance(points);
  container.Bind<ITournamentRewardProgressReactive>().FromInstance(points);
}

void TournamentsInfoInstaller::InstallBindings(engine::Container& container) const {
  // Both models are assigned before BindInto, which would otherwise bind fallbacks that the other
  // installers cannot reach. Running this again replaces the models in link_, while containers
  // bound earlier keep the old ones.
  link_->tournaments = std::make_shared<TournamentsCollection>();
  link_->progress = std::make_shared<TournamentRewardProgress>();
  link_->BindInto(container);
  container.Bind<views::ITournamentsView>().FromInstance(view_);

  BindSingle<HandleTournamentsRewardProgressCommand>(container);
  BindSingle<HandleTournamentsInfoCommand>(container);
  BindSingle<HandleTournamentRewardsCommand>(container);
  BindSingle<ClearTournamentsOnExitCommand>(container);
  BindSingle<RequestTournamentsCommand>(container);
  BindSingle<RequestClaimTournamentRewardCommand>(container);
  BindSingle<ShowDetailsForTournamentCommand>(container);
  BindSingle<ShowClaimPopupForTournamentCommand>(container);
  BindSingle<SaveSelectedEndedTournamentCommand>(container);
  BindSingle<MoveToLobbyCommand>(container);
  BindSingle<SetClaimingForSelectedEndedTournamentCommand>(container);
  BindSingle<WaitForClaimResponseCommand>(container);
  BindSingle<ClearSelectedEndedTournamentCommand>(container);
  BindSingle<RemoveSelectedEndedTournamentFromListCommand>(container);
  BindSingle<WaitForTournamentInfoCommand>(container);
  BindSingle<ShowTournamentByKeyCommand>(container);
  BindSingle<DispatchGetRewardSignalChain>(container);
  BindSingle<DispatchShowRequestedTournamentChain>(container);
  BindSingle<ShowTournamentInfoOnceCommand>(container);
  BindSingle<ShowTournamentsInfoCommand>(container);
  container.BindInterfacesAndSelfTo<TournamentsCollectionPresenter>().AsSingle();

  // The TournamentsInfo reply feeds two handlers, this one and the next, so a change to that reply
  // concerns both.
  BindRunner<HandleTournamentsRewardProgressCommand>(container,
                                                     core::ResponseKey::TournamentsInfo());
  BindRunner<HandleTournamentsInfoCommand>(container, core::ResponseKey::TournamentsInfo());
  BindRunner<HandleTournamentRewardsCommand>(container,
                                             core::ResponseKey::ClaimTournamentRewards());

  const auto list = SceneNames::TournamentsInfo;
  DeclareAndBind<ShowTournamentsInfoSignal>(container)
      .ToMethod<ShowTournamentsInfoCommand>(
          [](ShowTournamentsInfoCommand& c, ShowTournamentsInfoSignal&) { c.Run(); })
      .FromResolve();
  // Back leads to the lobby only while did_handle is false; a press that another handler has
  // already marked is left alone.
  container.BindSignal<core::HardwareBackPressSignal>()
      .When([](const core::HardwareBackPressSignal& s) { return !s.did_handle; })
      .ToMethod<MoveToLobbyCommand>(
          [](MoveToLobbyCommand& c, core::HardwareBackPressSignal&) { c.Run(); })
      .FromResolve();
  // Entering the list scene triggers two commands, this request and ShowTournamentInfoOnceCommand,
  // and leaving it triggers the clearing one. The scene filters keep other scenes' signals from
  // starting them.
  RunOn<core::SceneActivatedSignal, RequestTournamentsCommand>(container, Shown(list));
  RunOn<core::SceneDeactivatedSignal, ClearTournamentsOnExitCommand>(container, Hidden(list));
  RunOn<core::SceneActivatedSignal, ShowTournamentInfoOnceCommand>(container, Shown(list));
  // This chain gets a tournament key from the signal, unlike the list clicks below, which pass an
  // index.
  container.BindSignal<core::TryShowingTournamentSignal>()
      .ToMethod<DispatchShowRequestedTournamentChain>(
          [](DispatchShowRequestedTournamentChain& c, core::TryShowingTournamentSignal& s) {
            c.RunFromValue(s.key);
          })
      .FromResolve();
  DeclareAndBind<DetailsClickSignal>(container)
      .ToMethod<ShowDetailsForTournamentCommand>(
          [](ShowDetailsForTournamentCommand& c, DetailsClickSignal& s) {
            c.RunFromValue(s.index);
          })
      .FromResolve();
  DeclareAndBind<GetRewardClickSignal>(container)
      .ToMethod<DispatchGetRewardSignalChain>(
          [](DispatchGetRewardSignalChain& c, GetRewardClickSignal& s) { c.RunFromValue(s.index); })
      .FromResolve();
}

// Binds the details screen and the path from its play button to a game. PlayClickedSignal starts
// DispatchPlaySignalChain, CreateOrJoinRandomRoomSignal runs the room command, JoinedRoomSignal
// moves on to the game search, and FailedNetworkTaskSignal goes to the failure handler.
void TournamentDetailsInstaller::InstallBindings(engine::Container& container) const {
  link_->BindInto(container);
  // Without a view the presenter is left out, because it calls its view unchecked. The commands
  // and signals are bound either way.
  if (view_) {
    container.Bind<views::ITournamentDetailsView>().FromInstance(view_);
    container.BindInterfacesAndSelfTo<TournamentInfoPresenter>().AsSingle();
  }
  constexpr auto kContext = ExecutionContext::TournamentDetails;
  BindSingle<MoveToTournamentInfoCommand>(container);
  BindSingle<ChangeSelectedBoostCommand>(container);
  BindSingle<EnsureSufficientFundsCommand>(container);
  BindSingle<StartCreatingTournamentRoomCommand>(container);
  BindSingle<CreateOrJoinTournamentCommand>(container);
  BindSingle<ShowLeaderboardCommand>(container);
  BindSingle<DisableConnectingFlagCommand>(container);
  BindSingle<EnableConnectingFlagCommand>(container);
  // The matchmaking commands take kContext as an extra argument. All three bound here get the same
  // value, so keep them in step when changing it.
  container.Bind<matchmaking::MoveToGameSearchCommand>().AsSingle().WithArguments(kContext);
  container.Bind<matchmaking::PlayDispatchTimings>().FromInstance(
      std::make_shared<matchmaking::PlayDispatchTimings>());
  // The closures below hold this raw pointer, so the container must outlive every signal or
  // instantiation that runs them.
  auto* scope_owner = &container;
  container.Bind<matchmaking::PreloadScenesCommand>()
      .AsSingle()
      .WithArguments(kContext)
      .OnInstantiated([scope_owner](engine::Container&, matchmaking::PreloadScenesCommand& c) {
        // The container passed to the callback is ignored: the scope token comes from the
        // container being installed.
        c.SetScope(scope_owner->ScopeToken());
      });
  container.Bind<matchmaking::HandleFailedNetworkTaskCommand>().AsSingle().WithArguments(kContext);
  BindSingle<DispatchPlaySignalChain>(container);

  const auto details = SceneNames::TournamentDetails;
  // The presenter mirrors the connecting flag on the play button, so a flag left set by an earlier
  // visit would still show there on the next one.
  RunOn<core::SceneActivatedSignal, DisableConnectingFlagCommand>(container, Shown(details));
  // There is no did_handle condition here, unlike in the list installer, so this runs even for a
  // press already marked as handled.
  RunOn<core::HardwareBackPressSignal, MoveToTournamentInfoCommand>(container);
  DeclareAndBind<BoostItemClickedSignal>(container)
      .ToMethod<ChangeSelectedBoostCommand>(
          [](ChangeSelectedBoostCommand& c, BoostItemClickedSignal& s) { c.RunFromValue(s.index); })
      .FromResolve();
  DeclareAndBind<PlayClickedSignal>(container)
      .ToMethod<DispatchPlaySignalChain>(
          [](DispatchPlaySignalChain& c, PlayClickedSignal&) { c.Run(); })
      .FromResolve();
  DeclareAndBind<LeaderboardClickedSignal>(container)
      .ToMethod<ShowLeaderboardCommand>(
          [](ShowLeaderboardCommand& c, LeaderboardClickedSignal&) { c.Run(); })
      .FromResolve();
  // Each visit starts from boost 0, through the same command that a click on the first boost runs.
  container.BindSignal<core::SceneActivatedSignal>()
      .When(Shown(details))
      .ToMethod<ChangeSelectedBoostCommand>(
          [](ChangeSelectedBoostCommand& c, core::SceneActivatedSignal&) { c.RunFromValue(0); })
      .FromResolve();
  container.BindSignal<core::CreateOrJoinRandomRoomSignal>()
      .ToMethod<CreateOrJoinTournamentCommand>(
          [](CreateOrJoinTournamentCommand& c, core::CreateOrJoinRandomRoomSignal& s) {
            c.RunFromSignal(s);
          })
      .FromResolve();
  // A second binding on the same signal: each create-or-join request also fires
  // ClearPlayersCacheDataSignal on this container's bus. A plain function is enough, as no command
  // has to be resolved.
  container.BindSignal<core::CreateOrJoinRandomRoomSignal>().ToFunction(
      [scope_owner](core::CreateOrJoinRandomRoomSignal&) {
        scope_owner->Signals().Fire(core::ClearPlayersCacheDataSignal::Instance());
      });
  RunOn<core::JoinedRoomSignal, matchmaking::MoveToGameSearchCommand>(container);
  container.BindSignal<core::FailedNetworkTaskSignal>()
      .ToMethod<matchmaking::HandleFailedNetworkTaskCommand>(
          [](matchmaking::HandleFailedNetworkTaskCommand& c, core::FailedNetworkTaskSignal& s) {
            c.RunFromSignal(s);
          })
      .FromResolve();
}

// Binds the leaderboard popup. Activating its scene sends the request, the reply reaches its
// handler through the runner, and the presenter draws the rows added to TournamentLeaderboard.
void TournamentLeaderboardInstaller::InstallBindings(engine::Container& container) const {
  link_->BindInto(container);
  // This model is not part of link_, so its rows belong to this container and are not shared with
  // the other screens.
  container.BindInterfacesAndSelfTo<TournamentLeaderboard>().AsSingle();
  if (view_) {
    container.Bind<views::ITournamentLeaderboardView>().FromInstance(view_);
    container.BindInterfacesAndSelfTo<TournamentLeaderboardPresenter>().AsSingle();
  }
  BindSingle<RequestSelectedTournamentLeaderboardCommand>(container);
  BindSingle<HandleTournamentsLeaderboardCommand>(container);
  BindSingle<CloseLeaderboardCommand>(container);
  BindRunner<HandleTournamentsLeaderboardCommand>(container,
                                                  core::ResponseKey::TournamentLeaderboard());
  RunOn<core::SceneActivatedSignal, RequestSelectedTournamentLeaderboardCommand>(
      container, Shown(SceneNames::Popup_TournamentLeaderboard));
  RunOn<core::HardwareBackPressSignal, CloseLeaderboardCommand>(container);
}

void TournamentClaimRewardInstaller::InstallBindings(engine::Container& container) const {
  link_->BindInto(container);
  // Bound whether or not there is a view, so commands that need IClaimButton can be resolved
  // without the popup.
  container.Bind<IClaimButton>().FromInstance(button_);
  if (view_) {
    container.Bind<views::ITournamentEndPopupView>().FromInstance(view_);
    container.BindInterfacesAndSelfTo<TournamentClaimRewardPresenter>().AsSingle();
  }
  BindSingle<RequestTrueClaimTournamentRewardCommand>(container);
  BindSingle<MoveToRewardsOpeningCommand>(container);
  BindSingle<ResetClaimInputStateCommand>(container);
  BindSingle<SetRequestingClaimInputStateCommand>(container);
  BindSingle<WaitForTrueClaimResponseCommand>(container);
  BindSingle<CloseClaimTournamentRewardCommand>(container);
  BindSingle<ClearSelectedEndedTournamentCommand>(container);
  BindSingle<RemoveSelectedEndedTournamentFromListCommand>(container);
  BindSingle<CloseClaimRewardsSignalChain>(container);
  BindSingle<DispatchClaimRewardsSignalChain>(container);
  // The hardware key and CloseRewardsPopupSignal, which the presenter fires for the popup's own
  // back button, end in the same chain, so closing has one set of steps.
  RunOn<core::HardwareBackPressSignal, CloseClaimRewardsSignalChain>(container);
  DeclareAndBind<CloseRewardsPopupSignal>(container)
      .ToMethod<CloseClaimRewardsSignalChain>(
          [](CloseClaimRewardsSignalChain& c, CloseRewardsPopupSignal&) { c.Run(); })
      .FromResolve();
  DeclareAndBind<ClaimRewardsPopupSignal>(container)
      .ToMethod<DispatchClaimRewardsSignalChain>(
          [](DispatchClaimRewardsSignalChain& c, ClaimRewardsPopupSignal&) { c.Run(); })
      .FromResolve();
}

}  // namespace tournaments
