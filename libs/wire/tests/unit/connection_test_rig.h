/*
 * The constructor binds the fakes under their interfaces, installs the connection manager,
 * subscribes the signal logs, starts the container and resolves the tasks, in that order. A test
 * then drives the manager with Client() and Advance() and reads the outcome from the logs and the
 * fakes. The rig and the container share the fakes through shared pointers, so a value set on a
 * rig member is what the manager sees.
 */
#pragma once
// The connection manager as the project-wide container holds it, over a scripted client, on
// the virtual clock. The client's detailed state is set by the test and read by the state
// adapter on the next frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "connection_test_fakes.h"
#include "core/commands/command_executor.h"
#include "core/commands/execution_guard.h"
#include "core/records/user_info.h"
#include "core/settings/client_info.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/preferences.h"
#include "wire/connection/connection_management_installer.h"
#include "wire/connection/connection_signals.h"
#include "wire/connection/connection_tasks.h"

namespace core::connection::testing_support {

// Counts every firing of a signal on the rig's bus.
template <class T>
struct SignalLog {
  // Holds a copy of each signal in firing order, so fields can be checked later, as in
  // fired[0].room_type.
  std::vector<T> fired;
  engine::Disposable subscription;
  std::size_t Count() const { return fired.size(); }
};

// The subscriptions refer to the log members by address, so a rig must stay where it was built.
class ConnectionRig {
 public:
  // The file path comes from the test so that stored values can be read back from the same file
  // through a second Preferences object.
  explicit ConnectionRig(std::filesystem::path preferences_file, ConnectionTimings timings = {},
                         MasterServerSettings server = {})
      : preferences(std::make_shared<engine::Preferences>(std::move(preferences_file))) {
    container.BindInstance<IRealtimeConnection>(connection);
    container.BindInstance(user_info);
    container.BindInstance<IClientInfo>(client_info);
    container.BindInstance(preferences);
    container.BindInstance<IGameRunningState>(game);
    container.BindInstance<IConnectionLossScenes>(scenes);
    container.BindInstance<core::IAnalyticEvents>(analytics);
    // Built by a factory because the executor's constructor is handed an ExecutionGuard, which is
    // made on the spot.
    container.Bind<ICommandExecutor, CommandExecutor>().AsSingle().FromMethod(
        [](engine::Container&) {
          return std::make_shared<CommandExecutor>(std::make_shared<ExecutionGuard>());
        });
    container.Install(ConnectionManagementInstaller(std::move(server), timings));
    // Subscribing before Start means that signals fired during the start are logged as well.
    Watch(lost);
    Watch(restored);
    Watch(reached);
    Watch(create_or_join);
    Watch(failed);
    container.Start();
    tasks = container.Resolve<IConnectionTasks>();
  }

  // Sets the client's state and runs one frame, in which the adapter reads it.
  void Client(ostrin::ClientStates state) {
    // The state must be set before the frame runs; the other way round, the adapter would read the
    // old state and lag one call behind.
    connection->state = state;
    clock.Frame();
  }
  void Advance(double seconds) { clock.Advance(engine::Seconds(seconds)); }
  engine::SignalBus& Bus() { return container.Signals(); }

  // The clock and the container both use this loop, so it is declared first: members are destroyed
  // in reverse order, and the loop must outlive them.
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  std::shared_ptr<FakeRealtimeConnection> connection = std::make_shared<FakeRealtimeConnection>();
  std::shared_ptr<UserInfo> user_info = std::make_shared<UserInfo>();
  std::shared_ptr<FakeClientInfo> client_info = std::make_shared<FakeClientInfo>();
  std::shared_ptr<engine::Preferences> preferences;
  std::shared_ptr<FakeGameRunning> game = std::make_shared<FakeGameRunning>();
  std::shared_ptr<FakeLossScenes> scenes = std::make_shared<FakeLossScenes>();
  std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
  engine::Container container{&loop};
  std::shared_ptr<IConnectionTasks> tasks;

  // Declared after the container, so the logs and their subscriptions are destroyed while the
  // signal bus still exists.
  SignalLog<LostConnectionSignal> lost;
  SignalLog<RestoredConnectionSignal> restored;
  SignalLog<TargetStateReachedSignal> reached;
  SignalLog<CreateOrJoinRandomRoomSignal> create_or_join;
  SignalLog<FailedNetworkTaskSignal> failed;

 private:
  template <class T>
  void Watch(SignalLog<T>& log) {
    log.subscription = container.Signals().Subscribe<T>([&log](T& s) { log.fired.push_back(s); });
  }
};

}  // namespace core::connection::testing_support
