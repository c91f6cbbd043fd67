/*
 * Wires up the lobby's main scene: fallback bindings for neighbouring features, the commands, the
 * map from signals to commands, the reactions to the scene being shown and a few long-lived
 * services. Most work starts from a signal, whose handler resolves its command from the container
 * at that moment. Player info takes two routes to one shared HandleInfoCommand: once when the
 * scene is shown and again through a network event runner. InstallBindings fixes the order of the
 * steps, and some of them rely on earlier ones.
 */
#include "lobby/installers/lobby_main_installer.h"

#include <memory>
#include <string>

#include "core/commands/execution_guard.h"
#include "core/feature_signals/advert_signals.h"
#include "core/feature_signals/bar_signals.h"
#include "core/feature_signals/friends_signals.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/models/player_global_data.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/signals/scene_signals.h"
#include "core/startup/enter_to_lobby_sequence.h"
#include "engine/disposable.h"
#include "engine/initializable.h"
#include "lobby/api/neighbour_commands.h"
#include "lobby/chains/lobby_main_sequence_chain.h"
#include "lobby/commands/base_move_to_command.h"
#include "lobby/commands/bind_lobby_actions_command.h"
#include "lobby/commands/handle_info_command.h"
#include "lobby/commands/handle_queued_events_command.h"
#include "lobby/commands/open_feature_commands.h"
#include "lobby/commands/send_level_as_new_to_analytics_command.h"
#include "lobby/commands/show_purchases_available_again_command.h"
#include "lobby/rate_us/rate_us_commands.h"
#include "lobby/services/application_focus_listener.h"
#include "lobby/services/global_reconnection_indicator.h"
#include "lobby/signals/lobby_signals.h"
#include "wire/connection/connection_tasks.h"
#include "wire/messaging/network_event_runner.h"

namespace lobby {
namespace {

using core::SceneNames;

// Binds the stand-in when neither this container nor a parent binds the interface.
template <class I, class StandIn>
void BindUnlessBound(engine::Container& container) {
  // The check sees only what is bound so far, so a feature must bind its real implementation
  // before this runs.
  if (!container.HasBinding<I>()) container.Bind<I, StandIn>().AsSingle();
}

// Reports each level change whose previous value is not 0 (the first level after start-up is
// not a level-up).
class LevelUpReporter final : public engine::IInitializable, public engine::IDisposable {
 public:
  using Inject = engine::Inject<core::IReactivePlayerGlobalData, SendLevelAsNewToAnalyticsCommand>;
  // Only stores its dependencies; nothing is observed until Initialize.
  LevelUpReporter(std::shared_ptr<core::IReactivePlayerGlobalData> player,
                  std::shared_ptr<SendLevelAsNewToAnalyticsCommand> command)
      : player_(std::move(player)), command_(std::move(command)) {}
  void Initialize() override {
    // Pairwise gives the previous and the current level together. If the levels 0, 5 and 6 come
    // in, the pairs are (0, 5) and (5, 6), and only the second runs the command. The filter looks
    // at the previous value alone, so a drop in level would be reported too.
    subscription_ =
        player_->LevelReactive()
            .Value()
            .Pairwise()
            .Where([](const std::pair<int, int>& change) { return change.first != 0; })
            .Subscribe([command = command_](const std::pair<int, int>&) { command->Run(); });
  }
  // Ends the observation; without it the player data could go on calling the command after the
  // scene is gone.
  void Dispose() override { subscription_.Dispose(); }

 private:
  std::shared_ptr<core::IReactivePlayerGlobalData> player_;
  std::shared_ptr<SendLevelAsNewToAnalyticsCommand> command_;
  // Empty until Initialize assigns it, and owned here so that Dispose can end it.
  engine::Disposable subscription_;
};

// Lets the lobby run in setups where the feature that owns the signal is not installed: an
// undeclared signal is skipped instead of fired.
template <class T>
void FireIfDeclared(engine::SignalBus& bus) {
  if (bus.IsDeclared<T>()) bus.Fire<T>();
}

// A reaction to "Lobby_Main" having been shown.
void OnLobbyShown(engine::Container& container, std::function<void(engine::Container&)> reaction) {
  // Each call adds a binding of its own, so one showing of the scene sets off every registered
  // reaction, and each later showing sets them off again. The container is held by reference and
  // must outlive the binding.
  container.BindSignal<core::SceneActivatedSignal>()
      .When([](const core::SceneActivatedSignal& signal) {
        return signal.SceneName() == SceneNames::Lobby_Main;
      })
      .ToFunction([&container, reaction = std::move(reaction)](core::SceneActivatedSignal&) {
        reaction(container);
      });
}

// The command is resolved when the signal fires and not while binding, so it may be bound before
// or after this call. The signal's content is not passed on.
template <class Signal, class Command>
void RunOn(engine::Container& container) {
  container.BindSignal<Signal>().ToFunction(
      [&container](Signal&) { container.Resolve<Command>()->Run(); });
}

// The neighbours' stand-ins, where no feature bound its own.
void BindNeighbourStandIns(engine::Container& container) {
  BindUnlessBound<IShowRoulettePopupCommand, PopupNotBuiltYet>(container);
  BindUnlessBound<IShowDailyChestPopupCommand, PopupNotBuiltYet>(container);
  BindUnlessBound<ICheckRoulettePaymentCommand, NoBoughtWheelSpin>(container);
  BindUnlessBound<IUpdateChestProgressCommand, NoChestProgress>(container);
  // The lobby's own, unless a test binds another.
  BindUnlessBound<IShowRateUsCommand, ShowRateUsCommand>(container);
  BindUnlessBound<ILobbyMusic, NoLobbyMusic>(container);
  // MoveToQuickGamePregameCommand takes this interface in its constructor, so it needs some
  // binding even when no pregame feature is installed.
  BindUnlessBound<IQuickGameVsFriends, NoQuickGamePregame>(container);
}

// Every command is a single, so all the handlers that resolve one share the same object along with
// any state it keeps.
void BindCommands(engine::Container& container) {
  // Used both by the reaction to the shown scene and by the network event runner.
  container.Bind<HandleInfoCommand>().AsSingle();
  container.Bind<MoveToPromoVipCommand>().AsSingle();
  container.Bind<MoveToDailyMissionsCommand>().AsSingle();
  container.Bind<MoveToQuickGamePregameCommand>().AsSingle();
  container.Bind<ShowPlayerCountPopupCommand>().AsSingle();
  container.Bind<MoveToFriendsCommand>().AsSingle();
  container.Bind<MoveToTournamentsCommand>().AsSingle();
  container.Bind<ShowFreeRewardsCommand>().AsSingle();
  container.Bind<ShowProfileCommand>().AsSingle();
  container.Bind<SendLevelAsNewToAnalyticsCommand>().AsSingle();
  container.Bind<ShowSettingsCommand>().AsSingle();
  container.Bind<MoveToMailCommand>().AsSingle();
  container.Bind<ShowPurchasesAvailableAgainCommand>().AsSingle();
  container.Bind<LobbyMainSequenceChain>().AsSingle();
  container.Bind<BindLobbyActionsCommand>().AsSingle();
  container.Bind<HandleQueuedEventsCommand>().AsSingle();
}

// "Lobby_Main" shown, first: the bars and background, the bars' look, the player info, the
// lobby joined, the game context ended, the delayed invitation and saved links.
void BindShownReactions(engine::Container& container) {
  // The friends scene is loaded along with the bars and the background but left inactive.
  OnLobbyShown(container, [](engine::Container& c) {
    auto scenes = c.Resolve<core::SceneTransitionController>();
    scenes->LoadAndActivate(SceneNames::Lobby_Bars);
    scenes->LoadAndActivate(SceneNames::Lobby_Background);
    scenes->LoadAndDeactivate(SceneNames::Friends, false);
  });
  // Puts the bars back to their main look on each showing, since commands such as the move to the
  // pregame hide them on the way out.
  OnLobbyShown(container, [](engine::Container& c) {
    auto& bus = c.Signals();
    bus.Fire(core::SetTopBarSignal::Main());
    bus.Fire(core::SetBottomBarSignal::Main());
    bus.Fire(core::SetBottomBarButtonSignal::Home());
  });
  // Picks up a reply that was cached before the scene was shown. If it was handled already, its
  // processed mark makes this run end with Failure and change nothing.
  OnLobbyShown(container, [](engine::Container& c) { c.Resolve<HandleInfoCommand>()->Run(); });
  OnLobbyShown(container, [](engine::Container& c) {
    // The connection tasks are optional: with none bound, joining the lobby is skipped.
    if (auto tasks = c.TryResolve<core::connection::IConnectionTasks>()) tasks->JoinLobby();
  });
  OnLobbyShown(container, [](engine::Container& c) {
    c.Resolve<core::IContextManger>()->DeactivateContext(core::ExecutionContext::Game);
  });
  OnLobbyShown(container, [](engine::Container& c) {
    FireIfDeclared<core::HandleDelayedInvitationSignal>(c.Signals());
  });
  OnLobbyShown(container, [](engine::Container& c) {
    FireIfDeclared<core::SendSavedDynamicLinksSignal>(c.Signals());
  });
}

// Every player-info event while the scene lives.
void BindInfoEvents(engine::Container& container) {
  // Built by hand from the events hub and the shared command. Since the command marks each reply
  // as processed, the runner and the reaction to the shown scene do not apply the same reply
  // twice.
  container.BindInterfacesTo<core::OnNetworkEventRunnerOf<HandleInfoCommand>>().FromMethod(
      [](engine::Container& c) {
        return std::make_shared<core::OnNetworkEventRunnerOf<HandleInfoCommand>>(
            c.Resolve<core::INetworkEventsHub>(), c.Resolve<HandleInfoCommand>());
      });
}

// The signal map: the lobby's buttons and the app's navigation to their commands.
void BindSignalMap(engine::Container& container) {
  // Both play buttons lead to the same command, which is not told which of the two signals started
  // it.
  RunOn<Play1On1Signal, MoveToQuickGamePregameCommand>(container);
  RunOn<Play4PlayersSignal, MoveToQuickGamePregameCommand>(container);
  RunOn<core::PlayPrivateSignal, ShowPlayerCountPopupCommand>(container);
  RunOn<PlayTournamentSignal, MoveToTournamentsCommand>(container);
  RunOn<ShowDailyMissionsSignal, MoveToDailyMissionsCommand>(container);
  RunOn<FriendsSignal, MoveToFriendsCommand>(container);
  RunOn<ShowFreeRewardsSignal, ShowFreeRewardsCommand>(container);
  RunOn<ShowProfileSignal, ShowProfileCommand>(container);
  RunOn<SettingsSignal, ShowSettingsCommand>(container);
  RunOn<MailSignal, MoveToMailCommand>(container);
  RunOn<core::PromoVipSignal, MoveToPromoVipCommand>(container);
  // Bound only if the signal has been declared by now, so whoever declares it must be installed
  // earlier. The command behind it is looked up only when an advert reports its loading state,
  // which is passed on as a flag.
  if (container.Signals().IsDeclared<core::RewardedAdType1IsLoadedSignal>()) {
    container.BindSignal<core::RewardedAdType1IsLoadedSignal>().ToFunction(
        [&container](core::RewardedAdType1IsLoadedSignal& signal) {
          container.Resolve<rewards::IUpdateFreeRewardStateCommand>()->Run(signal.is_loaded);
        });
  }
  container.BindSignal<core::RoulettePopupSignal>().ToFunction(
      [&container](core::RoulettePopupSignal&) {
        // A signal handler cannot await, so the task is detached, with a label to name it. The
        // empty token means that this handler gives the popup no way of being cancelled.
        engine::FireAndForget(container.Resolve<IShowRoulettePopupCommand>()->Execute({}),
                              "Wheel popup");
      });
  container.BindSignal<core::DailyChestPopupSignal>().ToFunction(
      [&container](core::DailyChestPopupSignal&) {
        engine::FireAndForget(container.Resolve<IShowDailyChestPopupCommand>()->Execute({}),
                              "Daily-chest popup");
      });
  // Goes through the startup sequence object, whereas EnterToLobbySignal below runs the lobby's
  // own sequence chain as a detached task.
  container.BindSignal<core::HomeSignal>().ToFunction([&container](core::HomeSignal&) {
    container.Resolve<core::EnterToLobbySequence>()->Enter();
  });
  container.BindSignal<core::EnterToLobbySignal>().ToFunction(
      [&container](core::EnterToLobbySignal&) {
        engine::FireAndForget(container.Resolve<LobbyMainSequenceChain>()->Execute({}),
                              "Enter-lobby sequence");
      });
}

// "Lobby_Main" shown, last: the music, the flying rewards and the pointer hint.
void BindLateShownReactions(engine::Container& container) {
  OnLobbyShown(container, [](engine::Container& c) { c.Resolve<ILobbyMusic>()->PlayLobbyMusic(); });
  OnLobbyShown(container, [](engine::Container& c) {
    c.Resolve<core::SceneTransitionController>()->LoadAndActivate(
        SceneNames::RewardOverlayAnimation);
  });
  // A reaction separate from the overlay's, so either scene can be dropped or moved without
  // touching the other.
  OnLobbyShown(container, [](engine::Container& c) {
    c.Resolve<core::SceneTransitionController>()->LoadAndActivate(SceneNames::PointerHelper);
  });
}

// The level-up report, then the reconnection indicator and the focus listener.
void BindServices(engine::Container& container) {
  // Bound through its interfaces alone: nothing asks for the class by name, and it is driven
  // through Initialize and Dispose.
  container.BindInterfacesTo<LevelUpReporter>().AsSingle();

  container.BindInterfacesTo<GlobalReconnectionIndicator>().AsSingle();
  container.BindInterfacesTo<ApplicationFocusListener>().AsSingle();
}

}  // namespace

// Declares the signals of the lobby's own buttons. It uses no installer state, so it can be called
// without an installer object. The core signals that BindSignalMap also uses are not declared
// here.
void LobbyMainInstaller::DeclareSignals(engine::Container& container) {
  container.DeclareSignal<Play1On1Signal>();
  container.DeclareSignal<Play4PlayersSignal>();
  container.DeclareSignal<PlayTournamentSignal>();
  container.DeclareSignal<ShowDailyMissionsSignal>();
  container.DeclareSignal<FriendsSignal>();
  container.DeclareSignal<ShowFreeRewardsSignal>();
  container.DeclareSignal<ShowProfileSignal>();
  container.DeclareSignal<SettingsSignal>();
  container.DeclareSignal<MailSignal>();
}

void LobbyMainInstaller::InstallBindings(engine::Container& container) const {
  if (presenters_) presenters_(container);
  BindNeighbourStandIns(container);
  BindCommands(container);
  BindShownReactions(container);
  BindInfoEvents(container);
  // Must come before BindSignalMap, which binds handlers to the signals declared here.
  DeclareSignals(container);
  BindSignalMap(container);
  // Kept apart from BindShownReactions so that these reactions are registered after the earlier
  // ones; moving the call up would change the order of registration.
  BindLateShownReactions(container);
  BindServices(container);
}

}  // namespace lobby
