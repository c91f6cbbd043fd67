/*
 * Wires the table scene into the engine container: models and the desk presenter, runners for
 * server messages, signal routes, then the commands and chains these reach. A server message
 * enters through a runner on the network events hub, while a player's action enters as a signal
 * whose handler is resolved from the container. Factories resolve their dependencies when they
 * run, so a type may be bound after the code that names it. Binding order still counts where
 * several handlers share one signal or message, because later ones build on what earlier ones did.
 */
#include "table/installers/game_installer.h"

#include <string>

#include "core/scenes/scene_names.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/signals/app_signals.h"
#include "core/signals/scene_signals.h"
#include "core/startup/game_settings.h"
#include "core/timers/task_tracker.h"
#include "core/utils/signal_binding.h"
#include "engine/initializable.h"
#include "table/chains/table_chains.h"
#include "table/handlers/room_notice_handlers.h"
#include "table/model/player_activity_setter.h"
#include "table/presenters/desk_presenter.h"
#include "table/protocol/game_room_protocol.h"
#include "table/signals/table_signals.h"
#include "wire/connection/connection_signals.h"
#include "wire/messaging/network_event_runner.h"

namespace game {

namespace {

using core::OnNetworkEventRunnerOf;
using core::utils::DeclareAndBind;

// Completes a command in two steps, its constructor and then Construct with the container, and
// returns the same pointer so that a FromMethod factory can do both in one expression.
template <class C>
std::shared_ptr<C> Constructed(engine::Container& c, std::shared_ptr<C> command) {
  command->Construct(c);
  return command;
}

// A placeholder picture for a table without bone views (the headless table).
class PlaceholderBoneView final : public IPooledBoneView {};

// Runs the muggins preview and the highlights once at the start and then on every change of
// the selected hand bone (also to no bone).
class SelectionFollower final : public engine::IInitializable, public engine::IDisposable {
 public:
  SelectionFollower(std::shared_ptr<IActiveTurnReactive> turn,
                    std::shared_ptr<UpdateMovePreviewScoresCommand> previews,
                    std::shared_ptr<UpdateBoneHighlightsCommand> highlights)
      : turn_(std::move(turn)),
        previews_(std::move(previews)),
        highlights_(std::move(highlights)) {}

  void Initialize() override {
    // The callback ignores the bone it is handed, since both commands were given the active turn
    // when they were made. It captures this, so the subscription must end before the follower
    // does, which Dispose takes care of.
    subscription_ = turn_->SelectedOnHandReactive().Value().Subscribe([this](const BoneOnHand&) {
      previews_->Run();
      highlights_->Run();
    });
  }
  void Dispose() override { subscription_.Dispose(); }

 private:
  std::shared_ptr<IActiveTurnReactive> turn_;
  std::shared_ptr<UpdateMovePreviewScoresCommand> previews_;
  std::shared_ptr<UpdateBoneHighlightsCommand> highlights_;
  engine::Disposable subscription_;
};

template <core::KeyedRunnable T>
void BindRunner(engine::Container& container) {
  // T is resolved inside the factory, not at binding time. That lets BindNetwork register runners
  // for SyncChain or GameStartChain although BindClientCommands binds those chains later.
  container.BindInterfacesTo<OnNetworkEventRunnerOf<T>>().AsSingle().FromMethod(
      [](engine::Container& c) {
        return std::make_shared<OnNetworkEventRunnerOf<T>>(c.Resolve<core::INetworkEventsHub>(),
                                                           c.Resolve<T>());
      });
}

template <class T>
void BindSingle(engine::Container& container) {
  container.Bind<T>().AsSingle();
}

void BindModelsAndPresentation(engine::Container& container, const GameSceneViews& views) {
  if (views.desk) container.Bind<views::IDeskView>().FromInstance(views.desk);
  // The pool needs a callable maker even when no bone view is supplied, so the fallback makes
  // placeholders. The factory below copies the maker and does not depend on the views argument
  // staying alive.
  const BoneViewMaker maker =
      views.new_bone_view ? views.new_bone_view
                          : BoneViewMaker([] { return std::make_shared<PlaceholderBoneView>(); });
  // NonLazy has the pool made up front instead of at the first request for a bone view.
  container.Bind<BoneViewPool>().AsSingle().NonLazy().FromMethod([maker](engine::Container&) {
    return std::make_shared<BoneViewPool>(maker, kBoneViewPoolSize);
  });
  container.BindInterfacesAndSelfTo<ActiveTurn>().AsSingle();
  container.BindInterfacesAndSelfTo<Desk>().AsSingle();
  container.BindInterfacesAndSelfTo<Boneyard>().AsSingle();
  BindSingle<SaveDeskSelectionBuffer>(container);
  BindSingle<LocalDraws>(container);
  container.BindInterfacesTo<PlayerActivitySetter>().AsSingle().FromMethod(
      [](engine::Container& c) {
        return std::make_shared<PlayerActivitySetter>(c.Resolve<Players>(),
                                                      c.Resolve<IActiveTurnReactive>());
      });
  // The factory dereferences IDeskView, which is bound above only under this same condition;
  // without a desk view the models work with no desk presenter.
  if (views.desk) {
    container.BindInterfacesAndSelfTo<DeskPresenter>()
        .AsSingle()
        .FromMethod([](engine::Container& c) {
          // The desk settings pointer built from this shares ownership of the whole GameSettings
          // object while pointing at its desk member, so the presenter keeps the settings alive.
          // The sound player is optional and may come back null.
          auto settings = c.Resolve<core::GameSettings>();
          return std::make_shared<DeskPresenter>(DeskPresenter::Dependencies{
              *c.Resolve<IDeskReactive>(), *c.Resolve<IActiveTurnReactive>(),
              *c.Resolve<IRoomDataReactive>(), *c.Resolve<core::INetworkEventsHub>(),
              *c.Resolve<core::ITaskTracker>(), *c.Loop(), *c.Resolve<views::IDeskView>(),
              std::shared_ptr<core::DeskSettings>(settings, &settings->desk),
              c.TryResolve<core::ISoundPlayer>()});
        })
        .OnInstantiated(
            [](engine::Container&, DeskPresenter& presenter) { presenter.Initialize(); });
  }
  // These installers run after the models and the desk view are bound, and may add bindings of
  // their own, such as the table's presenters.
  for (const engine::Installer& installer : views.presentation) container.Install(installer);
}

// Each of these commands takes its models through the constructor and gets the container through
// Construct, hence the explicit factories in place of BindSingle.
void BindTurnCommands(engine::Container& container) {
  container.Bind<UpdateBoneHighlightsCommand>().AsSingle().FromMethod([](engine::Container& c) {
    return Constructed(c, std::make_shared<UpdateBoneHighlightsCommand>(c.Resolve<IActiveTurn>(),
                                                                        c.Resolve<IDesk>()));
  });
  container.Bind<UpdateMovePreviewScoresCommand>().AsSingle().FromMethod([](engine::Container& c) {
    return Constructed(c,
                       std::make_shared<UpdateMovePreviewScoresCommand>(
                           c.Resolve<IActiveTurn>(), c.Resolve<IDesk>(), c.Resolve<IRoomData>()));
  });
  container.Bind<UpdateScoreContributionCommand>().AsSingle().FromMethod([](engine::Container& c) {
    return Constructed(c, std::make_shared<UpdateScoreContributionCommand>(c.Resolve<IActiveTurn>(),
                                                                           c.Resolve<IRoomData>()));
  });
}

void BindNetwork(engine::Container& container, const GameSceneRoads& roads) {
  container.BindInterfacesTo<ServerPluginErrorHandler>().AsSingle();
  container.Bind<KickNotice>().AsSingle();
  // Before the leave road's own handler of the failure, which stops the game.
  container.Bind<RoomGoneNotice>().AsSingle();
  container.BindSignal<core::FailedNetworkTaskSignal>()
      .ToMethod<RoomGoneNotice>([](RoomGoneNotice& notice, core::FailedNetworkTaskSignal& failed) {
        notice.OnFailedNetworkTask(failed);
      })
      .FromResolve();
  // The roads are captured by value because the factory runs after this function's reference
  // parameter has gone out of use.
  container.BindInterfacesTo<KickHandler>().AsSingle().FromMethod([roads](engine::Container& c) {
    return std::make_shared<KickHandler>(
        c.Resolve<IGameRoom>(), c.Resolve<core::ApplicationState>(),
        c.Resolve<core::connection::IConnectionTasks>(), c.Resolve<engine::SignalBus>(),
        c.Resolve<KickNotice>(),
        KickHandler::Roads{roads.leave_to_lobby, roads.move_to_lobby_on_kick});
  });
  container.Bind<IGameRoomSender>().AsSingle().FromMethod([](engine::Container& c) {
    return std::make_shared<protocol::GameRoomSender>(c.Resolve<core::ISender>(),
                                                      c.Resolve<IGameRoom>());
  });
  // Single instances matter here: a command that is both resolved by a runner and used by a chain
  // is the same object in both places.
  BindSingle<HandleGameStartCommand>(container);
  BindSingle<HandleTurnStartCommand>(container);
  BindSingle<HandleAvailableMovesCommand>(container);
  BindSingle<HandleMoveCommand>(container);
  BindSingle<HandlePassCommand>(container);
  BindSingle<HandleOpenBoneyardCommand>(container);
  BindSingle<HandleTakeCommand>(container);
  BindSingle<HandleSyncCommand>(container);
  BindSingle<HandleEndRoundCommand>(container);
  BindSingle<HandleKickReasonCommand>(container);
  BindSingle<SendMoveCommand>(container);
  BindSingle<SendTakeCommand>(container);
  BindSingle<SendReadyCommand>(container);

  // Game start, received moves and sync are registered through their chains, so
  // HandleGameStartCommand, HandleMoveCommand and HandleSyncCommand get no runner of their own.
  // Giving them one as well would add a second listener for the same kind of message.
  BindRunner<GameStartChain>(container);
  BindRunner<HandleAvailableMovesCommand>(container);
  BindRunner<ProcessReceivedMoveChain>(container);
  BindRunner<HandleTurnStartCommand>(container);
  BindRunner<HandleOpenBoneyardCommand>(container);
  BindRunner<HandleTakeCommand>(container);
  BindRunner<SyncChain>(container);
  // After the turn-start and legal-move runners, so it sees each message once it is applied.
  container.BindInterfacesAndSelfTo<RedoAfterSyncWatch>().AsSingle().FromMethod(
      [](engine::Container& c) {
        return std::make_shared<RedoAfterSyncWatch>(
            c.Resolve<core::INetworkEventsHub>(), c.Resolve<IActiveTurn>(), c.Resolve<IPlayers>(),
            c.Resolve<IDesk>(), c.Resolve<RedoMoveAfterSyncChain>(), *c.Loop());
      });
  BindRunner<HandleEndRoundCommand>(container);
  BindRunner<HandlePassCommand>(container);
  // The road is a plain IRunnable without a response key of its own, so BindRunner does not fit
  // and the GameOver key is passed explicitly. With no road supplied, no runner is bound for it
  // here.
  if (roads.game_over) {
    auto road = roads.game_over;
    container.BindInterfacesTo<core::OnNetworkEventRunnerWithKey<core::IRunnable>>()
        .AsSingle()
        .FromMethod([road](engine::Container& c) {
          return std::make_shared<core::OnNetworkEventRunnerWithKey<core::IRunnable>>(
              c.Resolve<core::INetworkEventsHub>(), road, core::ResponseKey::GameOver());
        });
  }
  BindRunner<HandleKickReasonCommand>(container);
}

void BindSignals(engine::Container& container, const GameSceneRoads& roads) {
  // These four signals are only declared here and get no handler in this function; subscribers
  // attach at run time, as TablePresenters does for a released bone.
  container.DeclareSignal<GameIsAboutToStartSignal>();
  container.DeclareSignal<AssertBonesAreFreeSignal>({.may_have_no_subscriber = true});
  container.DeclareSignal<BoneOnHandReleasedSignal>();
  container.DeclareSignal<SettingsButtonClickedSignal>();

  DeclareAndBind<BoneOnHandSelectedSignal>(container)
      .ToMethod<SaveHandSelectionCommand>(
          [](SaveHandSelectionCommand& c, BoneOnHandSelectedSignal& s) { c.RunFromSignal(s); })
      .FromResolve();
  DeclareAndBind<TryPlacingBoneSignal>(container)
      .ToMethod<TryPlacingBoneCommand>(
          [](TryPlacingBoneCommand& c, TryPlacingBoneSignal& s) { c.RunFromSignal(s); })
      .FromResolve();
  // The chain bound next runs without seeing the signal, so the chosen desk bone must already be
  // in the buffer. Keep this binding ahead of it. DeclareAndBind is used once for a signal, and
  // further handlers use BindSignal.
  DeclareAndBind<BoneOnDeskSelectedSignal>(container)
      .ToMethod<SaveDeskSelectionBuffer>(
          [](SaveDeskSelectionBuffer& b, BoneOnDeskSelectedSignal& s) { b.Store(s); })
      .FromResolve();
  container.BindSignal<BoneOnDeskSelectedSignal>()
      .ToMethod<ProcessMoveActionChain>(
          [](ProcessMoveActionChain& c, BoneOnDeskSelectedSignal&) { c.Run(); })
      .FromResolve();
  // Three handlers make up one click, in this order: store the index, run the take chain, reset
  // the index. A click on slot 5 sets the cache to 5, runs TakeChain and then writes -1. The reset
  // follows as soon as Run returns, so the chain has to read the index before it first suspends.
  DeclareAndBind<BoneyardSlotClickedSignal>(container)
      .ToMethod<IBoneyard>(
          [](IBoneyard& b, BoneyardSlotClickedSignal& s) { b.SetClickedIndexCache(s.Index); })
      .FromResolve();
  container.BindSignal<BoneyardSlotClickedSignal>()
      .ToMethod<TakeChain>([](TakeChain& c, BoneyardSlotClickedSignal&) { c.Run(); })
      .FromResolve();
  container.BindSignal<BoneyardSlotClickedSignal>()
      .ToMethod<IBoneyard>(
          [](IBoneyard& b, BoneyardSlotClickedSignal&) { b.SetClickedIndexCache(-1); })
      .FromResolve();
  // Bound by interfaces only, so that the container can start and dispose the follower; no other
  // code here asks for it by type.
  container.BindInterfacesTo<SelectionFollower>().AsSingle().FromMethod([](engine::Container& c) {
    return std::make_shared<SelectionFollower>(c.Resolve<IActiveTurnReactive>(),
                                               c.Resolve<UpdateMovePreviewScoresCommand>(),
                                               c.Resolve<UpdateBoneHighlightsCommand>());
  });
  DeclareAndBind<ReadySignal>(container)
      .ToMethod<SendReadyCommand>([](SendReadyCommand& c, ReadySignal&) { c.Run(); })
      .FromResolve();
  // Leaving first asks the connection to join the lobby; the scene change is left to the optional
  // road bound below.
  container.BindSignal<core::LeaveGameSignal>()
      .ToMethod<core::connection::IConnectionTasks>(
          [](core::connection::IConnectionTasks& tasks, core::LeaveGameSignal&) {
            tasks.JoinLobby();
          })
      .FromResolve();
  // Without this road the signal still moves the connection, but no scene change is started from
  // here. The copied pointer keeps the road alive for as long as the handler exists.
  if (roads.leave_to_lobby) {
    auto road = roads.leave_to_lobby;
    container.BindSignal<core::LeaveGameSignal>().ToFunction(
        [road](core::LeaveGameSignal&) { road->Run(); });
  }
  container.BindSignal<core::AppPauseSignal>()
      .ToMethod<ReturnSelectedBoneToHand>(
          [](ReturnSelectedBoneToHand& c, core::AppPauseSignal& s) { c.RunAfterPause(s); })
      .FromResolve();
}

// The order of these lines carries no meaning, since they only register types for later
// resolution. A command or chain added to the table needs its line here before a runner or signal
// can resolve it.
void BindClientCommands(engine::Container& container) {
  BindSingle<SaveDeskSelectionCommand>(container);
  BindSingle<SaveHandSelectionCommand>(container);
  BindSingle<DespawnBonesAndCloseBoneyardCommand>(container);
  BindSingle<CreateMoveCommand>(container);
  BindSingle<ClientMoveCommand>(container);
  BindSingle<RenderMoveCommand>(container);
  BindSingle<TriggerEmptyParentSelectionCommand>(container);
  BindSingle<ClientTakeCommand>(container);
  BindTurnCommands(container);
  BindSingle<TryPlacingBoneCommand>(container);
  BindSingle<EnsureEmptyPendingMove>(container);
  BindSingle<AssignMoveForResendingCommand>(container);
  BindSingle<ClearPendingMoveCommand>(container);
  BindSingle<ReturnSelectedBoneToHand>(container);
  BindSingle<ProcessMoveActionChain>(container);
  BindSingle<ProcessReceivedMoveChain>(container);
  BindSingle<TakeChain>(container);
  BindSingle<RedoMoveAfterSyncChain>(container);
  BindSingle<ArmRedoAfterSyncCommand>(container);
  BindSingle<CheckSyncReadableCommand>(container);
  BindSingle<CheckGameStartReadableCommand>(container);
  BindSingle<SyncChain>(container);
  BindSingle<GameStartChain>(container);
}

}  // namespace

// The factories and handlers copy what they need from views_ and roads_, so they do not refer back
// to this installer once it has run.
void GameInstaller::InstallBindings(engine::Container& container) const {
  BindModelsAndPresentation(container, views_);
  BindNetwork(container, roads_);
  BindSignals(container, roads_);
  BindClientCommands(container);
  const std::string scene(core::SceneNames::Game);
  // Narrows the two handlers below to the game scene. The name is held as a string of its own
  // because the predicate outlives this call.
  const auto of_game = [scene](const core::SceneActivatedSignal& s) {
    return s.SceneName() == scene;
  };
  // The scoreboard's scene comes up beside the table on every showing (it stays hidden until
  // the top bar's button asks for it).
  container.BindSignal<core::SceneActivatedSignal>().When(of_game).ToFunction(
      [&container](core::SceneActivatedSignal&) {
        // Looked up when the signal fires, so a container without a scene controller simply skips
        // the scoreboard. The lambda holds the container by reference, which must therefore
        // outlive the signal binding.
        if (auto scenes = container.TryResolve<core::SceneTransitionController>()) {
          scenes->LoadAndActivate(core::SceneNames::RoundFinished);
        }
      });
  container.BindSignal<core::SceneActivatedSignal>().When(of_game).ToFunction(
      [&container](core::SceneActivatedSignal&) {
        // Each activation of the game scene asks for the music again; with no sound player bound
        // the table stays silent.
        if (auto sounds = container.TryResolve<ITableSoundPlayer>())
          sounds->Play(TableSound::MusicGame);
      });
}

}  // namespace game
