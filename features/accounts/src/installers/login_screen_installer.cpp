/*
 * Wires the login screen's model, presenter and commands to the signals that drive them.
 * Activating the scene starts the check for a logged-in user, the reconnecting command and the
 * presenter's listening for failed authentication. A completed or guest login leads to the lobby
 * connection, while connection signals update the model and trigger reconnecting. Handlers resolve
 * their targets from the container when a signal arrives, so the bindings can be made in one pass.
 */
#include "accounts/installers/login_screen_installer.h"

#include <string>

#include "accounts/login/login_screen_model.h"
#include "accounts/login/login_screen_presenter.h"
#include "accounts/protocol/setup_remote_assets_server_command.h"
#include "core/analytics/analytic_events.h"
#include "core/feature_signals/account_signals.h"
#include "core/feature_signals/game_room_signals.h"
#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"
#include "core/signals/system_message_signal.h"
#include "wire/connection/connection_signals.h"
#include "wire/connection/connection_tasks.h"
#include "wire/messaging/network_event_runner.h"

namespace accounts {

namespace {

// Binds a command that takes the scene's cancellation token for its waits.
template <class T>
void BindScoped(engine::Container& container) {
  // The token comes from the container the command is bound in. It is handed over when the command
  // is created, thus before a resolved command can be run.
  auto* owner = &container;
  container.Bind<T>().AsSingle().OnInstantiated(
      [owner](engine::Container&, T& command) { command.SetScope(owner->ScopeToken()); });
}

// For commands that need nothing from the signal: its contents are ignored and only its arrival
// counts.
template <class Signal, class Command>
void RunOn(engine::Container& container) {
  container.BindSignal<Signal>()
      .template ToMethod<Command>([](Command& command, Signal&) { command.Run(); })
      .FromResolve();
}

// All the signals bound this way share one command instance, so the flag is set on every run;
// otherwise the value left by the previous signal would apply.
template <class Signal>
void AuthenticationOn(engine::Container& container, bool auth_process) {
  container.BindSignal<Signal>()
      .template ToMethod<LoginScreenAuthenticationCommand>(
          [auth_process](LoginScreenAuthenticationCommand& command, Signal&) {
            command.SetAuthProcess(auth_process);
            command.Run();
          })
      .FromResolve();
}

// Runs the keyed runnable on every message of its key while the scene's container lives.
template <class T>
void BindRunner(engine::Container& container) {
  using Runner = core::OnNetworkEventRunnerOf<T>;
  // Built by hand because the runner needs two things: the hub that delivers network events and
  // the runnable to start on them.
  container.BindInterfacesTo<Runner>().AsSingle().FromMethod([](engine::Container& c) {
    return std::make_shared<Runner>(c.Resolve<core::INetworkEventsHub>(), c.Resolve<T>());
  });
}

}  // namespace

void LoginScreenInstaller::InstallBindings(engine::Container& container) const {
  container.Bind<views::ILoginScreenView>().FromInstance(view_);
  container.BindInstance(std::make_shared<LoginTimings>(timings_.login));
  container.BindInstance(std::make_shared<MoveToLobbyTimings>(timings_.move_to_lobby));
  container.BindInterfacesAndSelfTo<LoginScreenModel>().AsSingle();
  container.BindInterfacesAndSelfTo<LoginScreenPresenter>().AsSingle();
  container.Bind<ConnectToLobbyAfterLoginCommand>().AsSingle();
  container.Bind<CheckIfUserLoggedInCommand>().AsSingle();
  // Bound with the scene's token, as are the other two commands that wait, so that their waits can
  // end with the scene.
  BindScoped<LogoAnimationCommand>(container);
  container.Bind<ConnectToLobbyAfterCheckIfUserLoggedInChain>().AsSingle();
  container.Bind<protocol::SetupRemoteAssetsServerCommand>().AsSingle();
  BindScoped<TryReconnectingCommand>(container);
  container.Bind<LoginScreenAuthenticationCommand>().AsSingle();
  container.Bind<RequestSetupCommand>().AsSingle();
  BindScoped<MoveToLobbyCommand>(container);
  container.Bind<MoveToLobbyChain>().AsSingle();
  container.DeclareSignal<LoginAsGuestSignal>();

  const std::string scene(core::SceneNames::LoginScreen);
  // Scene signals arrive for every scene, so the name is compared. When MoveToLoginScreenCommand
  // activates Lobby_Background and then LoginScreen, only the second passes. The name is captured
  // by value because the predicate outlives this method.
  const auto activated = [scene](const core::SceneActivatedSignal& s) {
    return s.SceneName() == scene;
  };
  container.BindSignal<core::SceneActivatedSignal>()
      .When(activated)
      .ToMethod<ConnectToLobbyAfterCheckIfUserLoggedInChain>(
          [](ConnectToLobbyAfterCheckIfUserLoggedInChain& chain, core::SceneActivatedSignal&) {
            chain.Run();
          })
      .FromResolve();
  container.BindSignal<core::SceneActivatedSignal>()
      .When(activated)
      .ToMethod<TryReconnectingCommand>(
          [](TryReconnectingCommand& command, core::SceneActivatedSignal&) { command.Run(); })
      .FromResolve();
  // Paired with the deactivation binding below: the presenter listens for failed authentication
  // only while its scene is active.
  container.BindSignal<core::SceneActivatedSignal>()
      .When(activated)
      .ToMethod<LoginScreenPresenter>(
          [](LoginScreenPresenter& presenter, core::SceneActivatedSignal&) {
            presenter.BindCustomAuthFailed();
          })
      .FromResolve();
  container.BindSignal<core::SceneDeactivatedSignal>()
      .When([scene](const core::SceneDeactivatedSignal& s) { return s.SceneName() == scene; })
      .ToMethod<LoginScreenPresenter>(
          [](LoginScreenPresenter& presenter, core::SceneDeactivatedSignal&) {
            presenter.UnbindCustomAuthFailed();
          })
      .FromResolve();

  RunOn<core::LoginCompletedSignal, ConnectToLobbyAfterLoginCommand>(container);
  // A guest skips the provider sign-in but needs the same connection afterwards.
  RunOn<LoginAsGuestSignal, ConnectToLobbyAfterLoginCommand>(container);
  auto* owner = &container;
  // Provider logins are reported by HandleGotUserInfoCommand, which a guest login does not pass
  // through, so it is reported here.
  container.BindSignal<LoginAsGuestSignal>().ToFunction([owner](LoginAsGuestSignal&) {
    owner->Resolve<core::IAnalyticEvents>()->Login("Guest", true);
  });
  // Pressing a provider button marks authentication as under way; the failure signal, bound last,
  // marks it as over.
  AuthenticationOn<core::LoginWithFacebookSignal>(container, true);
  AuthenticationOn<core::LoginWithVkSignal>(container, true);
  AuthenticationOn<core::LoginWithAppleSignal>(container, true);
  AuthenticationOn<core::LoginWithGooglePlayGamesSignal>(container, true);
  AuthenticationOn<core::GetUserInfoFailedSignal>(container, false);
  // Sees every system message but acts on one type: a client that has to update drops its
  // connection, while warnings and the rest pass through untouched.
  container.BindSignal<core::SystemMessageConfigurationSignal>().ToFunction(
      [owner](core::SystemMessageConfigurationSignal& message) {
        if (message.system_message_type ==
            core::SystemMessageConfigurationSignal::Type::ForceUpdate) {
          owner->Resolve<core::connection::IConnectionTasks>()->Disconnect();
        }
      });
  RunOn<core::TryReconnectingAgain, TryReconnectingCommand>(container);

  // These two are started by messages from the server rather than by signals on the bus.
  BindRunner<MoveToLobbyChain>(container);
  BindRunner<protocol::SetupRemoteAssetsServerCommand>(container);

  // A lost connection has two effects, bound separately: the model's flag goes up here, and the
  // binding below starts reconnecting. The restored signal only takes the flag down.
  container.BindSignal<core::LostConnectionSignal>().ToFunction(
      [owner](core::LostConnectionSignal&) {
        owner->Resolve<ILoginScreenModel>()->SetLostConnection(true);
      });
  RunOn<core::LostConnectionSignal, TryReconnectingCommand>(container);
  container.BindSignal<core::RestoredConnectionSignal>().ToFunction(
      [owner](core::RestoredConnectionSignal&) {
        owner->Resolve<ILoginScreenModel>()->SetLostConnection(false);
      });
}

}  // namespace accounts
