/*
 * Builds the whole connection stack for one test client and exposes its parts as public members.
 * The constructor hooks the client to the frame loop, binds the fakes and the real connection into
 * the container, subscribes the counters and only then starts it. After that nothing advances
 * except through Pump and its variants, which run frames on the calling thread and test a
 * condition after each. Tests act through tasks, the bus or the client, pump, then read the state
 * and the counters.
 */
#pragma once
// The connection manager in its project-wide container over a real client, against the
// stand-in real-time server on loopback. The test thread is the frame loop: Pump() ticks it
// with the real time that passed, servicing the client first in every frame.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "../unit/connection_test_fakes.h"
#include "core/commands/command_executor.h"
#include "core/commands/execution_guard.h"
#include "core/records/user_info.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/preferences.h"
#include "ostrin/ostrin_client.h"
#include "wire/connection/connection_management_installer.h"
#include "wire/connection/connection_signals.h"
#include "wire/connection/connection_tasks.h"
#include "wire/connection/network_state_adapter.h"
#include "wire/connection/ostrin_client_connection.h"

namespace core::connection::testing_support {

// Timings shrunk for loopback tests (the defaults are seconds).
inline ConnectionTimings FastTimings() {
  // Tests rely on these sizes. The refused sign-in test pumps for 2500 ms, which has room for
  // several 0.3 s periods and also passes the 2.0 s deadline; longer values here would need longer
  // pumps there.
  ConnectionTimings timings;
  timings.seconds_between_actions = engine::Seconds(0.3);
  timings.seconds_between_actions_in_game = engine::Seconds(0.3);
  timings.state_persistence_period = engine::Seconds(0.3);
  timings.connection_deadline = engine::Seconds(2.0);
  timings.reconnect_timeout = engine::Seconds(2.0);
  timings.max_intermediate_time = engine::Seconds(1.5);
  return timings;
}

inline ostrin::RealtimeConfig FastClientConfig() {
  ostrin::RealtimeConfig config;
  config.keep_alive_interval = std::chrono::milliseconds(250);
  // Twelve keep-alive intervals fit into this timeout. It must also stay under the 5 s that the
  // silent-server case allows for the drop to be noticed.
  config.disconnect_timeout = std::chrono::milliseconds(3000);
  return config;
}

class E2eConnection {
 public:
  E2eConnection(std::uint16_t master_port, std::filesystem::path preferences_file,
                ConnectionTimings timings = FastTimings(),
                ostrin::RealtimeConfig client_config = FastClientConfig())
      : client(client_config),
        preferences(std::make_shared<engine::Preferences>(std::move(preferences_file))) {
    // Added before the container is given the loop; this order is what puts the client first in
    // each frame.
    service_ = loop.Add([this](const engine::FrameTime&) { client.Service(); });
    container = std::make_unique<engine::Container>(&loop);
    auto& c = *container;
    c.BindInstance<IRealtimeConnection>(std::make_shared<OstrinClientConnection>(client));
    // Bound as instances, so the objects a test changes through the rig, such as game->running,
    // are the same ones the container hands out.
    c.BindInstance(user_info);
    c.BindInstance<IClientInfo>(client_info);
    c.BindInstance(preferences);
    c.BindInstance<IGameRunningState>(game);
    c.BindInstance<IConnectionLossScenes>(scenes);
    c.BindInstance<core::IAnalyticEvents>(analytics);
    c.Bind<ICommandExecutor, CommandExecutor>().AsSingle().FromMethod([](engine::Container&) {
      return std::make_shared<CommandExecutor>(std::make_shared<ExecutionGuard>());
    });
    c.Install(ConnectionManagementInstaller({"127.0.0.1", master_port, "1.0.0"}, timings));
    // Subscribed before Start(), so signals fired while the container starts are counted as well.
    lost_ = c.Signals().Subscribe<LostConnectionSignal>([this](LostConnectionSignal&) { ++lost; });
    restored_ = c.Signals().Subscribe<RestoredConnectionSignal>(
        [this](RestoredConnectionSignal&) { ++restored; });
    c.Start();
    tasks = c.Resolve<IConnectionTasks>();
    state = c.Resolve<INetworkStateAdapter>();
    states_ = state->StateObservable().Subscribe([this](const ConnectionInternalState& s) {
      // Counts notifications, not the current state. Tests compare it with an earlier reading
      // instead of expecting a fixed total.
      if (s == ConnectionInternalState::Disconnected) ++disconnected_seen;
    });
  }
  ~E2eConnection() {
    // The order matters. The state handler goes first because it writes to this object, then the
    // container, whose connection was built on the client. The client disconnects last, when no
    // manager is left to take it for a loss and reconnect.
    states_.Dispose();
    container.reset();
    client.Disconnect();
  }

  // Runs frames until the condition holds (true) or the time is up (false).
  bool Pump(const std::function<bool()>& condition, std::chrono::milliseconds at_most) {
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    for (;;) {
      const auto now = std::chrono::steady_clock::now();
      // At least one frame runs even if the condition already holds. The condition is tested
      // before the time limit, so one met in the final frame still counts as success.
      loop.Tick(engine::Seconds(std::chrono::duration<double>(now - last).count()));
      last = now;
      if (condition()) return true;
      if (now - start > at_most) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  bool PumpUntil(ConnectionInternalState wanted, std::chrono::milliseconds at_most) {
    // Looks at the state only between frames, so a state entered and left within one frame is
    // missed; disconnected_seen is there for drops that short.
    return Pump([&] { return state->State() == wanted; }, at_most);
  }
  // Runs frames for this long, whatever happens.
  void PumpFor(std::chrono::milliseconds duration) {
    // The condition never holds, so Pump runs to its limit and its false result carries no meaning
    // here.
    Pump([] { return false; }, duration);
  }
  engine::SignalBus& Bus() { return container->Signals(); }

  // The loop and the client stand above the subscriptions because members are destroyed in reverse
  // order, and the callback behind service_ uses the client.
  engine::FrameLoop loop;
  ostrin::OstrinClient client;
  std::shared_ptr<UserInfo> user_info = std::make_shared<UserInfo>();
  std::shared_ptr<FakeClientInfo> client_info = std::make_shared<FakeClientInfo>();
  std::shared_ptr<engine::Preferences> preferences;
  std::shared_ptr<FakeGameRunning> game = std::make_shared<FakeGameRunning>();
  std::shared_ptr<FakeLossScenes> scenes = std::make_shared<FakeLossScenes>();
  std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
  std::unique_ptr<engine::Container> container;
  std::shared_ptr<IConnectionTasks> tasks;
  std::shared_ptr<INetworkStateAdapter> state;
  int lost = 0;
  int restored = 0;
  int disconnected_seen = 0;

 private:
  engine::Disposable service_;
  engine::Disposable lost_;
  engine::Disposable restored_;
  engine::Disposable states_;
};

}  // namespace core::connection::testing_support
