/*
 * Builds the installer that wires connection handling into a dependency container. Running it
 * first stores the server settings and timings as shared instances, then binds the commands and
 * the objects that track state, pick strategies and run tasks. After that it declares the signals
 * these parts exchange. Last, three signals are tied to commands, so firing one of them resolves
 * its command from the container and runs it.
 */
#include "wire/connection/connection_management_installer.h"

#include <memory>

#include "wire/connection/connection_actions.h"
#include "wire/connection/connection_listeners.h"
#include "wire/connection/connection_signals.h"
#include "wire/connection/connection_strategies.h"
#include "wire/connection/connection_tasks.h"
#include "wire/connection/connection_transitions.h"
#include "wire/connection/handle_connection_loss_command.h"
#include "wire/connection/intermediate_state_watchdog.h"
#include "wire/connection/master_sign_in.h"
#include "wire/connection/network_state_adapter.h"
#include "wire/connection/wait_for_connection_commands.h"

namespace core::connection {

// The settings are held by the returned function and copied into a new shared object on each run,
// so the caller's arguments need not outlive this call and running the installer does not use them
// up.
engine::Installer ConnectionManagementInstaller(MasterServerSettings server,
                                                ConnectionTimings timings) {
  return [server = std::move(server), timings](engine::Container& container) {
    container.BindInstance(std::make_shared<MasterServerSettings>(server));
    container.BindInstance(std::make_shared<ConnectionTimings>(timings));

    // 1. Commands.
    container.Bind<ConnectToMasterCommand>().AsSingle();
    container.Bind<JoinLobbyCommand>().AsSingle();
    container.Bind<HandleConnectionLossCommand>().AsSingle();
    container.Bind<WaitForConnectedNetworkStateCommand>().AsSingle();

    // 2. The manager.
    container.BindInterfacesTo<ConnectionCallbackListener>().AsSingle();
    container.BindInterfacesTo<ConnectionSignalListener>().AsSingle();
    // Bound as NonLazy because the updater works through its constructor, which subscribes to the
    // network state and picks the first strategy.
    container.Bind<ConnectionStrategyUpdater>().NonLazy();
    container.BindInterfacesTo<ConnectionTasks>().AsSingle();
    container.BindInterfacesTo<ConnectionActions>().AsSingle();
    container.Bind<ConnectionTransitions>().AsSingle();
    container.BindInterfacesTo<ClientStateAdapter>().AsSingle();
    container.Bind<OnDisconnectedStrategy>().AsSingle();
    container.Bind<StatePersistence>().AsSingle();
    container.BindInterfacesTo<IntermediateStateWatchdog>().AsSingle();

    // 3. Signals. Those that only some features (or nobody yet) listen to are quiet when unheard.
    const engine::SignalOptions quiet{.may_have_no_subscriber = true};
    container.DeclareSignal<StartCreatingRoomSignal>();
    container.DeclareSignal<CreateOrJoinRandomRoomSignal>();
    container.DeclareSignal<CreateVsFriendRoomSignal>();
    container.DeclareSignal<JoinVsFriendRoomSignal>();
    container.DeclareSignal<TargetStateReachedSignal>();
    container.DeclareSignal<JoinedRoomSignal>();
    container.DeclareSignal<LeftRoomSignal>(quiet);
    container.DeclareSignal<JoinRoomFailedSignal>(quiet);
    container.DeclareSignal<JoinRandomRoomFailedSignal>(quiet);
    container.DeclareSignal<CreateRoomFailedSignal>(quiet);
    container.DeclareSignal<FailedNetworkTaskSignal>(quiet);
    container.DeclareSignal<LeaveGameSignal>(quiet);
    // Not quiet: the binding to HandleConnectionLossCommand further down gives this signal a
    // listener.
    container.DeclareSignal<LostConnectionSignal>();
    container.DeclareSignal<RestoredConnectionSignal>(quiet);
    container.DeclareSignal<ConnectToMasterSignal>();
    container.DeclareSignal<JoinLobbySignal>();

    // 4. Signals to commands, through the command executor.
    container.BindSignal<ConnectToMasterSignal>().ToFunction([&container](ConnectToMasterSignal&) {
      // The command is resolved when the signal fires, not during installation. The container is
      // captured by reference, so it has to outlive the signal binding.
      container.Resolve<ConnectToMasterCommand>()->Run();
    });
    container.BindSignal<JoinLobbySignal>().ToFunction(
        [&container](JoinLobbySignal&) { container.Resolve<JoinLobbyCommand>()->Run(); });
    container.BindSignal<LostConnectionSignal>().ToFunction([&container](LostConnectionSignal&) {
      container.Resolve<HandleConnectionLossCommand>()->Run();
    });
  };
}

}  // namespace core::connection
