#pragma once
// How features ask the connection manager for the lobby, a room or a disconnect. Frame loop
// only.
//
// Each operation stops the running task, sets a target for the strategies (directly or
// through a task) and starts the connection watcher (Disconnect stops it). Once a room target
// is reached the client is kept in its room: any fall out of it asks to rejoin the room by the
// name stored under the preference LastGameRoom.
//
// The connection watcher fires LostConnectionSignal when no connected state is seen within
// connection_deadline of its start, and on every drop from a connected state to Disconnected;
// it fires RestoredConnectionSignal when the client comes back from Disconnected: in a match
// only once it is in a room again, otherwise already on the master server. It keeps running
// across operations until Disconnect, so a planned disconnect reports no loss.
//
// No operation fails or reports: a request that cannot be served leaves the strategies
// retrying until another operation replaces the target.

#include <memory>
#include <tuple>
#include <vector>

#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/preferences.h"
#include "engine/signal_bus.h"
#include "wire/connection/connection_environment.h"
#include "wire/connection/connection_settings.h"
#include "wire/connection/connection_signals.h"
#include "wire/connection/connection_strategies.h"
#include "wire/connection/network_state_adapter.h"
#include "wire/connection/realtime_connection.h"

namespace core::connection {

class IConnectionTasks {
 public:
  virtual ~IConnectionTasks() = default;
  virtual void JoinLobby() = 0;
  virtual void CreateOrJoinRoom() = 0;
  virtual void CreateRoomForFriend() = 0;
  virtual void JoinRoomByInvitation() = 0;
  virtual void CreateTournamentRoom() = 0;
  virtual void RejoinRoom() = 0;
  virtual void Disconnect() = 0;
};

class ConnectionTasks final : public IConnectionTasks {
 public:
  class IConnectionTask {
   public:
    virtual ~IConnectionTask() = default;
    virtual void Run() = 0;
    virtual void Stop() = 0;
  };

  // target := JoinRandomRoom; SetTargetToCreate() asks for CreateRandomRoom instead.
  class TryJoinThenCreateRoom final : public IConnectionTask {
   public:
    explicit TryJoinThenCreateRoom(ConnectionStrategyUpdater& controller)
        : controller_(controller) {}
    void Run() override { controller_.SetTargetState(ConnectionTargetState::JoinRandomRoom); }
    void Stop() override {}
    void SetTargetToCreate() {
      controller_.SetTargetState(ConnectionTargetState::CreateRandomRoom);
    }

   private:
    ConnectionStrategyUpdater& controller_;
  };

  // target := CreateTournamentRoom.
  class CreateRoom final : public IConnectionTask {
   public:
    explicit CreateRoom(ConnectionStrategyUpdater& controller) : controller_(controller) {}
    void Run() override { controller_.SetTargetState(ConnectionTargetState::CreateTournamentRoom); }
    void Stop() override {}

   private:
    ConnectionStrategyUpdater& controller_;
  };

  // In a room the target drops to None; out of it (Disconnected, InLobby, OnMaster) it becomes
  // Rejoin. Runs until stopped.
  class KeepConnectionToRoom final : public IConnectionTask {
   public:
    KeepConnectionToRoom(INetworkStateAdapter& state, ConnectionStrategyUpdater& controller)
        : state_(state), controller_(controller) {}
    void Run() override;
    void Stop() override { subscription_.Dispose(); }

   private:
    void OnStateChanged(ConnectionInternalState state);

    INetworkStateAdapter& state_;
    ConnectionStrategyUpdater& controller_;
    engine::Disposable subscription_;
  };

  // The connection watcher (see the file comment).
  class FireConnectionEvents final : public IConnectionTask {
   public:
    FireConnectionEvents(INetworkStateAdapter& state, engine::SignalBus& signal_bus,
                         IGameRunningState& application_state, engine::FrameLoop& loop,
                         engine::Seconds deadline);
    // Nothing when it runs already.
    void Run() override;
    void Stop() override { subscription_.Dispose(); }
    bool IsRunning() const { return subscription_.IsActive(); }

   private:
    void FireLost();
    void FireRestored();

    INetworkStateAdapter& state_;
    engine::SignalBus& signal_bus_;
    IGameRunningState& application_state_;
    engine::FrameLoop& loop_;
    engine::Seconds deadline_;
    RestoredConnectionSignal restored_connection_;
    LostConnectionSignal lost_connection_;
    engine::Disposable subscription_;
  };

  // target := the state given at construction.
  class SetStateOnRun final : public IConnectionTask {
   public:
    SetStateOnRun(ConnectionStrategyUpdater& controller, ConnectionTargetState state)
        : controller_(controller), state_(state) {}
    void Run() override { controller_.SetTargetState(state_); }
    void Stop() override {}

   private:
    ConnectionStrategyUpdater& controller_;
    ConnectionTargetState state_;
  };

  // Runs and stops its tasks in order.
  class CompositeTask final : public IConnectionTask {
   public:
    explicit CompositeTask(std::vector<IConnectionTask*> tasks) : tasks_(std::move(tasks)) {}
    void Run() override {
      for (auto* task : tasks_) task->Run();
    }
    void Stop() override {
      for (auto* task : tasks_) task->Stop();
    }

   private:
    std::vector<IConnectionTask*> tasks_;
  };

  using Interfaces = std::tuple<IConnectionTasks>;
  using Inject = engine::Inject<ConnectionStrategyUpdater, INetworkStateAdapter, engine::SignalBus,
                                IGameRunningState, engine::FrameLoop, ConnectionTimings,
                                IRealtimeConnection, engine::Preferences>;
  // The bus must declare TargetStateReachedSignal, JoinedRoomSignal and the lost and restored
  // signals.
  ConnectionTasks(std::shared_ptr<ConnectionStrategyUpdater> connection_controller,
                  std::shared_ptr<INetworkStateAdapter> state_adapter,
                  std::shared_ptr<engine::SignalBus> signal_bus,
                  std::shared_ptr<IGameRunningState> application_state,
                  std::shared_ptr<engine::FrameLoop> loop,
                  std::shared_ptr<ConnectionTimings> timings,
                  std::shared_ptr<IRealtimeConnection> connection,
                  std::shared_ptr<engine::Preferences> preferences);
  ConnectionTasks(const ConnectionTasks&) = delete;
  ConnectionTasks& operator=(const ConnectionTasks&) = delete;
  ~ConnectionTasks() override;

  void JoinLobby() override;
  void CreateOrJoinRoom() override;
  void CreateRoomForFriend() override;
  void JoinRoomByInvitation() override;
  void CreateTournamentRoom() override;
  void RejoinRoom() override;
  void Disconnect() override;

  IConnectionTask* ActiveTask() const { return active_task_; }
  // Stops the previous task, stores the new one and runs it.
  void SetActiveTask(IConnectionTask* task);
  IConnectionTask* OnStateReachedTask() const { return on_state_reached_task_; }
  void ResetTasks();

  // On TargetStateReachedSignal: the pending task becomes the active one (none stops the
  // running task).
  void OnTargetStateReached();
  // On JoinedRoomSignal: stores the current room's name under LastGameRoom and saves it.
  void SaveRoomId();

  bool IsWatchingConnection() const { return fire_connection_events_.IsRunning(); }

 private:
  std::shared_ptr<ConnectionStrategyUpdater> connection_controller_;
  std::shared_ptr<INetworkStateAdapter> state_adapter_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<IGameRunningState> application_state_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<IRealtimeConnection> connection_;
  std::shared_ptr<engine::Preferences> preferences_;

  KeepConnectionToRoom keep_connection_to_room_;
  TryJoinThenCreateRoom join_or_create_;
  CreateRoom create_room_;
  FireConnectionEvents fire_connection_events_;

  IConnectionTask* active_task_ = nullptr;
  IConnectionTask* on_state_reached_task_ = nullptr;
  engine::CompositeDisposable subscriptions_;
};

}  // namespace core::connection
