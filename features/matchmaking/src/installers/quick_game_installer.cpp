/*
 * Wires up the quick game's pregame screen by putting its views, commands and chains into the
 * container and connecting signals to them. Showing the scene refreshes the settings and the
 * advert offer, imports friends for a private game and hides the loader. The player's choices then
 * run commands on the pregame model, and play runs DispatchPlayChain; create-or-join, joined and
 * failed signals carry the game on from there. Several handlers keep a raw pointer to the
 * container, so it has to outlive them. The models themselves come from BindPregameSharedModels,
 * which InstallBindings does not call.
 */
#include "matchmaking/installers/quick_game_installer.h"

#include <string>

#include "core/feature_signals/bar_signals.h"
#include "core/feature_signals/game_room_signals.h"
#include "core/records/game_creation.h"
#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"
#include "core/utils/signal_binding.h"
#include "matchmaking/commands/choice_commands.h"
#include "matchmaking/commands/create_or_join_command.h"
#include "matchmaking/commands/handle_quick_game_settings.h"
#include "matchmaking/models/quick_game_pregame.h"
#include "matchmaking/presenters/quick_game_presenter.h"
#include "matchmaking/signals/pregame_signals.h"
#include "wire/connection/connection_signals.h"

namespace matchmaking {

namespace {

// Passed to the commands below that take an execution context as an argument.
constexpr auto kPregameContext = core::ExecutionContext::QuickGamePregame;

// Shorthand for a type bound to itself, with one instance for the container.
template <class T>
void BindSingle(engine::Container& container) {
  container.Bind<T>().AsSingle();
}

// The scene's views, its timings, the bet cards' presenter and the screen's presenter.
void BindViews(engine::Container& container, std::shared_ptr<views::IQuickGameView> view,
               std::shared_ptr<views::IBetItemsView> bet_items_view,
               const QuickGameTimings& timings) {
  container.Bind<views::IQuickGameView>().FromInstance(std::move(view));
  container.Bind<views::IBetItemsView>().FromInstance(std::move(bet_items_view));
  // The timings are copied into shared objects, so the commands do not depend on the lifetime of
  // the reference passed in.
  container.Bind<PlayForAdTimings>().FromInstance(
      std::make_shared<PlayForAdTimings>(timings.play_for_ad));
  container.Bind<PlayDispatchTimings>().FromInstance(
      std::make_shared<PlayDispatchTimings>(timings.dispatch));
  container.Bind<IBetItems, BetItemsPresenter>().AsSingle();
  // Bound under its interfaces as well as its own type, so both lead to the same presenter.
  container.BindInterfacesAndSelfTo<QuickGamePresenter>().AsSingle();
}

void BindCommands(engine::Container& container) {
  BindSingle<HandleQuickGameSettingsCommand>(container);
  BindSingle<UpdateGameCreationCommand>(container);
  BindSingle<SelectModeCommand>(container);
  BindSingle<SelectPairsKozelModeCommand>(container);
  BindSingle<SelectFinalScoreCommand>(container);
  BindSingle<SetPreviousBetCommand>(container);
  BindSingle<SetNextBetCommand>(container);
  // The Quick type matches the one the create-or-join handler below checks before it acts.
  container.Bind<DispatchPlaySignalCommand>().AsSingle().WithArguments(
      core::StartCreatingRoomSignal::Quick());
  BindSingle<GenerateRoomCodeCommand>(container);
  BindSingle<CreateOrJoinCommand>(container);
  container.Bind<MoveToGameSearchCommand>().AsSingle().WithArguments(kPregameContext);
  auto* scope_owner = &container;
  container.Bind<PreloadScenesCommand>()
      .AsSingle()
      .WithArguments(kPregameContext)
      .OnInstantiated([scope_owner](engine::Container&, PreloadScenesCommand& command) {
        // The token is taken when the command is created. Without it, the wait for the preloaded
        // scenes would not end with this scope.
        command.SetScope(scope_owner->ScopeToken());
      });
  BindSingle<PreloadFriendsIfPrivateGameCommand>(container);
  BindSingle<SetConnectingLoaderCommand>(container);
  BindSingle<EnsureSufficientFundsCommand>(container);
  // The pregame model is this scene's connecting state (the tournaments model is another).
  container.Bind<HandleFailedNetworkTaskCommand>().AsSingle().FromMethod([](engine::Container& c) {
    // The command is made by hand to choose its connecting state, so Construct has to be called by
    // hand too.
    auto command = std::make_shared<HandleFailedNetworkTaskCommand>(
        c.Resolve<IQuickGamePregame>(), c.Resolve<core::connection::IConnectionTasks>(),
        c.Resolve<engine::SignalBus>(), kPregameContext);
    command->Construct(c);
    return command;
  });
  container.Bind<SetPlayersCountCommand>().AsSingle();
  BindSingle<SetBetCommand>(container);
  BindSingle<UpdatePlayForAdCommand>(container);
  BindSingle<UpdateRewardsCommand>(container);
  BindSingle<core::connection::WaitForConnectedNetworkStateCommand>(container);
  BindSingle<ShowRewardedAdForTrainingBetCommand>(container);
  // The chain takes its four commands through its constructor, and they are bound above in this
  // same function.
  BindSingle<DispatchPlayChain>(container);
}

// The bet: one card chosen, the previous and the next.
void BindBetSignals(engine::Container& container) {
  using core::utils::DeclareAndBind;
  // The signal carries the index of the chosen card, which is handed straight to the command.
  DeclareAndBind<SetBetSignal>(container)
      .ToMethod<SetBetCommand>([](SetBetCommand& c, SetBetSignal& s) { c.Run(s.index); })
      .FromResolve();
  // Previous and next go through chains rather than straight to their commands, and the signals
  // carry nothing the handlers use.
  DeclareAndBind<SetPreviousBetSignal>(container)
      .ToMethod<SetPreviousBetChain>([](SetPreviousBetChain& c, SetPreviousBetSignal&) { c.Run(); })
      .FromResolve();
  DeclareAndBind<SetNextBetSignal>(container)
      .ToMethod<SetNextBetChain>([](SetNextBetChain& c, SetNextBetSignal&) { c.Run(); })
      .FromResolve();
}

// The game's choices: the player count, the variant, the final score, pairs.
void BindChoiceSignals(engine::Container& container) {
  using core::utils::DeclareAndBind;
  // The lambdas outlive this function, so they capture the container's pointer by value instead of
  // a reference to the parameter.
  auto* scope_owner = &container;
  DeclareAndBind<SelectPlayersCountSignal>(container)
      .ToMethod<SetPlayersCountCommand>(
          [](SetPlayersCountCommand& c, SelectPlayersCountSignal& s) { c.Run(s.count); })
      .FromResolve();
  // HandleQuickGameSettingsCommand fires this signal too, with reset_final_score false, after it
  // has picked the final score.
  DeclareAndBind<SelectModeSignal>(container)
      .ToMethod<SelectModeCommand>(
          [](SelectModeCommand& c, SelectModeSignal& s) { c.Execute(s.mode, s.reset_final_score); })
      .FromResolve();
  // The runner is a temporary made for one signal; the model and the chain are resolved when the
  // signal arrives, not at install time.
  DeclareAndBind<SelectFinalScoreSignal>(container).ToFunction(
      [scope_owner](SelectFinalScoreSignal& s) {
        SelectFinalScoreRunner(scope_owner->Resolve<IQuickGamePregame>(),
                               scope_owner->Resolve<SelectFinalScoreChain>())
            .Run(s);
      });
  // Follows the same pattern as the final score: a short-lived runner over the model and a chain.
  DeclareAndBind<SetPairsKozelModeSignal>(container).ToFunction(
      [scope_owner](SetPairsKozelModeSignal& s) {
        SelectPairsKozelModeRunner(scope_owner->Resolve<IQuickGamePregame>(),
                                   scope_owner->Resolve<SelectPairsKozelModeChain>())
            .Run(s);
      });
}

// The road to a room: play pressed (the loader shows, then the dispatch), the room created or
// joined, the search screen once joined, and a failed network task.
void BindPlaySignals(engine::Container& container) {
  auto* scope_owner = &container;
  // The loader is bound ahead of the dispatch. In the other order, a failed funds check would
  // clear the connecting flag and the loader would then set it again.
  container.BindSignal<core::BottomBarPlaySignal>()
      .ToMethod<SetConnectingLoaderCommand>(
          [](SetConnectingLoaderCommand& c, core::BottomBarPlaySignal&) { c.Run(true); })
      .FromResolve();
  // A taken room name fires this signal again, so the chain also serves as the retry and has to
  // work when run repeatedly.
  container.BindSignal<core::BottomBarPlaySignal>()
      .ToMethod<DispatchPlayChain>(
          [](DispatchPlayChain& c, core::BottomBarPlaySignal&) { c.Run(); })
      .FromResolve();
  // The players cache is cleared for a room of whatever type, since the type is checked just in
  // the next handler.
  container.BindSignal<core::CreateOrJoinRandomRoomSignal>().ToFunction(
      [scope_owner](core::CreateOrJoinRandomRoomSignal&) {
        scope_owner->Signals().Fire(core::ClearPlayersCacheDataSignal::Instance());
      });
  container.BindSignal<core::CreateOrJoinRandomRoomSignal>()
      .ToMethod<CreateOrJoinCommand>(
          [](CreateOrJoinCommand& c, core::CreateOrJoinRandomRoomSignal& s) {
            // Requests for other room types are left to other handlers.
            if (s.room_type != core::StartCreatingRoomSignal::Type::Quick) return;
            // Execute reads this flag to choose between creating and joining, so it is set before
            // Run.
            c.SetIsCreating(s.create);
            c.Run();
          })
      .FromResolve();
  // The search screen opens on joining, not on pressing play, so a failed attempt leaves the
  // pregame scene in place.
  container.BindSignal<core::JoinedRoomSignal>()
      .ToMethod<MoveToGameSearchCommand>(
          [](MoveToGameSearchCommand& c, core::JoinedRoomSignal&) { c.Run(); })
      .FromResolve();
  // The command gets the whole signal, because its reason decides between a retry, a purchase
  // offer and a warning.
  container.BindSignal<core::FailedNetworkTaskSignal>()
      .ToMethod<HandleFailedNetworkTaskCommand>(
          [](HandleFailedNetworkTaskCommand& c, core::FailedNetworkTaskSignal& s) {
            c.RunFromSignal(s);
          })
      .FromResolve();
}

// The scene shown: the server's settings, the advert offer, the friends of a private game,
// and the loader hidden.
void BindActivationSignals(engine::Container& container) {
  auto* scope_owner = &container;
  // The token is fetched when a handler runs, so the work is tied to the scope as it is then.
  const auto scope = [scope_owner] { return scope_owner->ScopeToken(); };
  // An owned copy of the name, which the filter captures by value and keeps after this function
  // returns.
  const std::string scene(core::SceneNames::QuickGamePregame);
  // The signal is fired for other scenes as well; the four handlers below share this filter.
  const auto activated = [scene](const core::SceneActivatedSignal& s) {
    return s.SceneName() == scene;
  };
  // Runs on each showing of the scene, so a changed settings text is picked up when the player
  // comes back.
  container.BindSignal<core::SceneActivatedSignal>()
      .When(activated)
      .ToMethod<HandleQuickGameSettingsChain>(
          [](HandleQuickGameSettingsChain& c, core::SceneActivatedSignal&) { c.Run(); })
      .FromResolve();
  container.BindSignal<core::SceneActivatedSignal>()
      .When(activated)
      .ToMethod<UpdatePlayForAdCommand>(
          [scope](UpdatePlayForAdCommand& c, core::SceneActivatedSignal&) {
            // The handler returns at once and the request goes on by itself; true makes it send a
            // request instead of just listening.
            engine::FireAndForget(c.Execute(true, scope()), "Play for an advert update");
          })
      .FromResolve();
  container.BindSignal<core::SceneActivatedSignal>()
      .When(activated)
      .ToMethod<PreloadFriendsIfPrivateGameCommand>(
          [](PreloadFriendsIfPrivateGameCommand& c, core::SceneActivatedSignal&) { c.Run(); })
      .FromResolve();
  // Hides a loader left showing by an earlier press on play.
  container.BindSignal<core::SceneActivatedSignal>()
      .When(activated)
      .ToMethod<SetConnectingLoaderCommand>(
          [](SetConnectingLoaderCommand& c, core::SceneActivatedSignal&) { c.Run(false); })
      .FromResolve();
}

// The adverts: the play-for-an-advert offer asked again, and the training bet's advert.
void BindAdvertSignals(engine::Container& container) {
  using core::utils::DeclareAndBind;
  auto* scope_owner = &container;
  const auto scope = [scope_owner] { return scope_owner->ScopeToken(); };
  // Runs the same request as showing the scene does, so the offer can be refreshed while the
  // screen stays open.
  DeclareAndBind<UpdatePlayForAdSignal>(container)
      .ToMethod<UpdatePlayForAdCommand>([scope](UpdatePlayForAdCommand& c, UpdatePlayForAdSignal&) {
        engine::FireAndForget(c.Execute(true, scope()), "Play for an advert update");
      })
      .FromResolve();
  DeclareAndBind<ShowRewardedAdForTrainingSignal>(container)
      .ToMethod<ShowRewardedAdForTrainingBetCommand>(
          [scope](ShowRewardedAdForTrainingBetCommand& c, ShowRewardedAdForTrainingSignal&) {
            // Showing the advert takes several waits, so it runs detached from the signal and
            // receives the scope's token for them.
            engine::FireAndForget(c.Execute(scope()), "Training bet advert");
          })
      .FromResolve();
}

// Handlers bound earlier name these chains, so they have to be registered before such a signal
// arrives.
void BindChains(engine::Container& container) {
  BindSingle<HandleQuickGameSettingsChain>(container);
  BindSingle<SelectFinalScoreChain>(container);
  BindSingle<SelectPairsKozelModeChain>(container);
  BindSingle<SetPreviousBetChain>(container);
  BindSingle<SetNextBetChain>(container);
}

}  // namespace

// The views and timings are handed over first, then the commands that work with them, then the
// signals that start those commands.
void QuickGameInstaller::InstallBindings(engine::Container& container) const {
  BindViews(container, view_, bet_items_view_, timings_);
  BindCommands(container);
  BindBetSignals(container);
  BindChoiceSignals(container);
  BindPlaySignals(container);
  BindActivationSignals(container);
  BindAdvertSignals(container);
  BindChains(container);
}

// Binds the two models the commands work on. The quick game's container has to be able to resolve
// them, for example when HandleFailedNetworkTaskCommand asks for IQuickGamePregame.
void BindPregameSharedModels(engine::Container& container) {
  container.BindInterfacesAndSelfTo<core::GameCreation, core::IGameCreation>().AsSingle();
  // The interface and the concrete type share one instance, so a choice written through one is
  // seen through the other.
  container.BindInterfacesAndSelfTo<QuickGamePregame>().AsSingle();
}

}  // namespace matchmaking
