/*
 * Binds the project-wide services and declares the signals that scenes and features share.
 * InstallBindings does the whole job in numbered steps, calling the Declare methods for the signal
 * groups and the two installers handed to the constructor where they are present. At run time
 * AppStartSignal sets the scene flow going: it resolves the scene controller, which loads the
 * system message scene switched off and the login scene switched on. Scenes set up by
 * InstallSceneSetup then look for the command executor and camera bound here.
 */
#include "core/startup/core_installer.h"

#include <stdexcept>

#include "core/commands/command_executor.h"
#include "core/commands/execution_guard.h"
#include "core/composition/logic_signals.h"
#include "core/execution/scene_dependant_execution_context_setter.h"
#include "core/feature_signals/account_signals.h"
#include "core/feature_signals/bar_signals.h"
#include "core/feature_signals/effect_signals.h"
#include "core/feature_signals/friends_signals.h"
#include "core/feature_signals/game_room_signals.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/feature_signals/reserved_signals.h"
#include "core/feature_signals/store_signals.h"
#include "core/models/player_global_data.h"
#include "core/scenes/async_scene_commands.h"
#include "core/scenes/load_scene_chain.h"
#include "core/scenes/scene_awaiter.h"
#include "core/scenes/scene_manager.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/settings/application_settings.h"
#include "core/signals/app_signals.h"
#include "core/signals/scene_signals.h"
#include "core/signals/system_message_signal.h"
#include "core/startup/application_state.h"
#include "core/startup/enter_to_lobby_sequence.h"
#include "core/startup/language_setter.h"
#include "core/timers/task_tracker.h"
#include "engine/scene/scene_engine.h"

namespace core {
namespace {

// Expands to one DeclareSignal call per type, left to right, each with the same options; signals
// that need other options go in a separate call.
template <class... Signals>
void Declare(engine::Container& container, engine::SignalOptions options = {}) {
  (container.DeclareSignal<Signals>(options), ...);
}

}  // namespace

CoreInstaller::CoreInstaller(std::shared_ptr<IApplicationFocus> application_focus,
                             std::shared_ptr<GlobalCamera> global_camera,
                             engine::Installer sound_bindings, engine::Installer messaging_bindings)
    : application_focus_(std::move(application_focus)),
      global_camera_(std::move(global_camera)),
      sound_bindings_(std::move(sound_bindings)),
      messaging_bindings_(std::move(messaging_bindings)) {
  // The members are tested because the parameters have been moved from. Only these two are
  // required; an empty installer is skipped in InstallBindings.
  if (!application_focus_ || !global_camera_) {
    throw std::invalid_argument("The project-wide installer needs the focus relay and the camera");
  }
}

void CoreInstaller::DeclareApplicationSignals(engine::Container& container) {
  container.DeclareSignal<AppStartSignal>();
  // These two may be fired with nobody listening; the signals around them keep the default
  // options.
  Declare<AppPauseSignal, AppQuitSignal>(container, {.may_have_no_subscriber = true});
  container.DeclareSignal<HardwareBackPressSignal>();
  Declare<SetupQuickDuelSettingsSignal, StartTutorialSignal, GameInProgressSignal,
          ExitSettingsSignal, ChangeLobbyBackgroundSignal, ActivateLogicSignal,
          DeactivateLogicSignal>(container);
}

void CoreInstaller::DeclareSceneSignals(engine::Container& container) {
  // Requests and reports are separate signals: SceneTransitionController fires ActivateSceneSignal
  // and DeactivateSceneSignal, and listens for SceneActivatedSignal and SceneDeactivatedSignal to
  // learn that the change has happened.
  Declare<SceneLoadedSignal, ActivateSceneSignal, DeactivateSceneSignal, SceneActivatedSignal,
          SceneDeactivatedSignal, ActivateContextForSceneSignal, DeactivateContextForSceneSignal,
          SetBlurForSceneSignal>(container);
}

void CoreInstaller::DeclareBarNavigationAndAnimationSignals(engine::Container& container) {
  Declare<ConfigTopBarSignal, SetTopBarSignal, SetBottomBarSignal, SetBottomBarButtonSignal,
          SetBottomBarRoomCodeSignal, ShareRoomCodeSignal, SetTournamentBarBetSignal,
          BottomBarPlaySignal, HomeSignal, ShopSignal, PromoVipSignal, CollectionSignal,
          ShowInventorySignal, FocusOnCategorySignal, SetCategoryActivitySignal,
          BalanceAnimationSignal, OverlayAnimationSignal, AnimatePointerHelperSignal,
          DisposePointerHelperSignal>(container);
}

void CoreInstaller::DeclareFeatureSignals(engine::Container& container) {
  // The calls in this method are split by topic only: each uses the default options, so a signal
  // may move between them without changing how it is declared.
  Declare<SystemMessageConfigurationSignal, TryReconnectingAgain, ClearPlayersCacheDataSignal,
          PlayPrivateSignal, SettingsPopupModeSignal, LeaveGameOverScreenSignal,
          TryShowingTournamentSignal, ShowChestInfoSignal, RoulettePopupSignal,
          DailyChestPopupSignal, CloseChestOpeningSignal, OpenURLSignal>(container);
  Declare<PressBuySignal, PurchasingLoaderSignal, ConfirmVipCancellationClickedSignal>(container);
  Declare<LoginWithFacebookSignal, LoginWithVkSignal, LoginWithAppleSignal,
          LoginWithGooglePlayGamesSignal, AccountDeletionConfirmedSignal>(container);
  Declare<ImportFriendsSignal, RemoveFriendConfigurationSignal, RemoveFriendSignal,
          ShowInviteFriendPopupSignal, InviteFriendSignal, ChallengeFriendSignal,
          CancelChallengeFriendSignal, ShareInvitationLinkSignal>(container);
  Declare<CloseLeaveGameSystemMessageSignal, FreeRewardConfigurationSignal,
          PrepareShellGameAssetsSignal, ShellGameAssetsReadySignal, BannerActionSignal,
          SetTextForMessageBoxSignal, EnterToLobbySignal>(container);
}

void CoreInstaller::InstallBindings(engine::Container& container) const {
  // 1-3: the focus relay; the bus is the container's own; the camera.
  container.Bind<IApplicationFocus>().FromInstance(application_focus_);
  container.Bind<GlobalCamera>().FromInstance(global_camera_);
  // 4-7: shared models.
  container.BindInterfacesAndSelfTo<PlayerGlobalData>().AsSingle();
  container.Bind<ApplicationState>().AsSingle();
  container.Bind<ITaskTracker, TaskTracker>().AsSingle();
  container.BindInterfacesAndSelfTo<ApplicationSettings>().AsSingle();

  // 8: the application signals.
  DeclareApplicationSignals(container);
  // Both AppStartSignal handlers resolve the single SceneTransitionController bound further down,
  // so they share its load notes and scene list. That binding need only exist when the signal
  // fires, not at this point.
  container.BindSignal<AppStartSignal>()
      .ToMethod<SceneTransitionController>(
          [](SceneTransitionController& controller, AppStartSignal&) {
            // Loaded but left switched off; true asks for the immediate form of deactivation.
            controller.LoadAndDeactivate(SceneNames::SystemMessage, true);
          })
      .FromResolve();
  container.BindSignal<AppStartSignal>()
      .ToMethod<SceneTransitionController>(
          [](SceneTransitionController& controller, AppStartSignal&) {
            controller.LoadAndActivate(SceneNames::LoginScreen);
          })
      .FromResolve();
  // Every back press has a handler, so an unhandled press is not reported as a fault.
  container.BindSignal<HardwareBackPressSignal>().ToFunction([](HardwareBackPressSignal&) {});

  // 9-11: command execution and the sound-player factory.
  container.Bind<ICommandExecutor, CommandExecutor>().FromMethod([](engine::Container& c) {
    return std::make_shared<CommandExecutor>(c.Resolve<IExecutionGuard>());
  });
  // One object serves both interfaces: the executor above receives it as its guard, and
  // SceneDependantExecutionContextSetter below as its context manager. Separate single bindings
  // would give them unrelated objects.
  container.BindInterfacesTo<ExecutionGuard, IExecutionGuard, IContextManger>().AsSingle();
  if (sound_bindings_) sound_bindings_(container);

  // 12-14: scene loading.
  container.Bind<LoadSceneCommand>().AsTransient();
  container.Bind<LoadSceneHandler>().AsTransient();
  container.Bind<SceneManager>().FromMethod([](engine::Container& c) {
    // The container passed in becomes the parent of the scenes this manager loads, so their
    // set-ups can look up the bindings made here.
    return std::make_shared<SceneManager>(*c.Resolve<engine::SceneEngine>(), c);
  });
  // The types in next are distinct from the ones of like name above. Here one instance is shared,
  // while LoadSceneCommand and LoadSceneHandler are made anew for each request.
  container.Bind<next::LoadSceneCommand>().AsSingle();
  container.Bind<next::UnloadSceneCommand>().AsSingle();
  container.Bind<next::ActivateLoadedSceneCommand>().AsSingle();
  container.Bind<next::ActivateLoadedSceneAsyncChain>().AsSingle();
  container.Bind<next::DeactivateLoadedSceneCommand>().AsSingle();
  container.Bind<next::DeactivateLoadedSceneAsyncChain>().AsSingle();

  // 15-18: the scene flow.
  DeclareSceneSignals(container);
  // One instance is needed: pending actions, transitions and running chains live in its members,
  // and a second one would answer each scene report as well.
  container.Bind<SceneTransitionController>().AsSingle();
  // SceneTransitionController asks this factory for a new chain on each load, with the scene name
  // as the argument.
  container.BindFactory<LoadSceneChain, std::string>();
  container.BindInterfacesTo<SceneDependantExecutionContextSetter>().FromMethod(
      [](engine::Container& c) {
        return std::make_shared<SceneDependantExecutionContextSetter>(
            c.Resolve<engine::SignalBus>(), c.Resolve<IContextManger>());
      });

  // 19-20.
  DeclareBarNavigationAndAnimationSignals(container);
  container.BindInterfacesTo<LanguageSetter>();

  // 21-22: the response cache and the sender (the wire-facing layer's).
  if (messaging_bindings_) messaging_bindings_(container);

  // 23-25.
  DeclareFeatureSignals(container);
  container.Bind<EnterToLobbySequence>().AsSingle();
  // SceneAwaiter waits on the activated and deactivated signals, so it depends on
  // DeclareSceneSignals having been called in this method.
  container.Bind<ISceneAwaiter, SceneAwaiter>().AsSingle();
}

}  // namespace core
