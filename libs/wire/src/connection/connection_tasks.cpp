/*
 * Turns requests such as joining a lobby or creating a room into target states, and reports lost
 * and restored connections as signals. Each request clears earlier tasks, sets the event watch,
 * may queue a follow-up task, and then sets a target directly or through a task. When
 * TargetStateReachedSignal arrives, the queued follow-up becomes the active task; for rooms this
 * is KeepConnectionToRoom, which asks for a rejoin after a drop. The event watch is not the active
 * task, so it runs on across requests until Disconnect or destruction.
 */
#include "wire/connection/connection_tasks.h"

#include <string>

#include "core/storage/persistent_storage_keys.h"
#include "engine/log.h"
#include "engine/reactive/frame_timers.h"

namespace core::connection {

namespace {
const engine::Logger& Log() {
  // A local static is created on first use, which avoids depending on the order in which globals
  // in different source files are initialised.
  static const engine::Logger log = engine::Log::Channel(engine::log_channels::kNet);
  return log;
}
}  // namespace

// --- KeepConnectionToRoom ----------------------------------------------------------------

void ConnectionTasks::KeepConnectionToRoom::Run() {
  // Drops a subscription left from an earlier run, so a restart does not handle each state twice.
  Stop();
  // The value delivered while subscribing arrives before the handle is stored: ignored.
  auto handle = state_.StateObservable().Subscribe([this](const ConnectionInternalState& state) {
    if (subscription_.IsActive()) OnStateChanged(state);
  });
  subscription_ = std::move(handle);
  // Handles the current state exactly once, now that the handle is stored and later changes pass
  // the check above.
  OnStateChanged(state_.State());
}

// After a drop from InRoom to Disconnected the target becomes Rejoin. Once InRoom returns, the
// target is None, for which the transition table holds Nothing, so the strategies stop acting.
void ConnectionTasks::KeepConnectionToRoom::OnStateChanged(ConnectionInternalState state) {
  switch (state) {
    case ConnectionInternalState::Disconnected:
    case ConnectionInternalState::InLobby:
    case ConnectionInternalState::OnMaster:
      controller_.SetTargetState(ConnectionTargetState::Rejoin);
      break;
    case ConnectionInternalState::InRoom:
      controller_.SetTargetState(ConnectionTargetState::None);
      break;
    case ConnectionInternalState::Intermediate:
      break;
  }
}

// --- FireConnectionEvents ----------------------------------------------------------------

ConnectionTasks::FireConnectionEvents::FireConnectionEvents(INetworkStateAdapter& state,
                                                            engine::SignalBus& signal_bus,
                                                            IGameRunningState& application_state,
                                                            engine::FrameLoop& loop,
                                                            engine::Seconds deadline)
    : state_(state),
      signal_bus_(signal_bus),
      application_state_(application_state),
      loop_(loop),
      deadline_(deadline) {}

// Sets up four independent watches over the same state stream and stores them under one handle. A
// call while they run changes nothing, so a new request neither restarts the deadline nor doubles
// the signals.
void ConnectionTasks::FireConnectionEvents::Run() {
  if (IsRunning()) return;
  using S = ConnectionInternalState;
  using Pair = std::pair<S, S>;
  const auto states = state_.StateObservable();
  const auto not_intermediate = [](const S& state) { return state != S::Intermediate; };
  auto bag = std::make_shared<engine::CompositeDisposable>();

  // 1. No connected state within the deadline (the state current now included).
  bag->Add(
      states.TakeUntil(engine::Timer(loop_, deadline_, engine::TimeKind::Unscaled))
          .Aggregate(false, [](bool seen, const S& state) { return seen || IsConnected(state); })
          .Subscribe([this](const bool& seen) {
            // The result comes when the timer ends the stream. With a 10 s deadline, Disconnected
            // and Intermediate alone give false and fire the signal. A connected state at 4 s
            // gives true even if it drops at 6 s; that drop is the second watch's case.
            if (!seen) FireLost();
          }));
  // 2. A drop from a connected state; passing states in between do not count.
  bag->Add(states.Where(not_intermediate).Pairwise().Subscribe([this](const Pair& pair) {
    // Intermediate is removed before pairing: InRoom, Intermediate, Disconnected gives the pair
    // InRoom and Disconnected and fires. A failed attempt, Disconnected, Intermediate,
    // Disconnected, does not fire again.
    if (IsConnected(pair.first) && pair.second == S::Disconnected) FireLost();
  }));
  // 3. Back in a room during a match.
  bag->Add(
      states.Where([](const S& state) { return state == S::Disconnected || state == S::InRoom; })
          .Pairwise()
          .Subscribe([this](const Pair& pair) {
            // Other states are filtered out first, so Disconnected, OnMaster, InLobby, InRoom
            // still pairs Disconnected with InRoom. During a match, reaching the lobby alone does
            // not count as restored.
            if (pair.first == S::Disconnected && pair.second == S::InRoom &&
                application_state_.IsGameRunning()) {
              FireRestored();
            }
          }));
  // 4. Back on any connected state outside a match.
  bag->Add(states.Where(not_intermediate).Pairwise().Subscribe([this](const Pair& pair) {
    // Fires at the first connected state: for Disconnected, OnMaster, InLobby that is OnMaster,
    // because the next pair no longer starts with Disconnected. On a direct step to InRoom the
    // opposite match checks let one of the two watches fire, not both.
    if (pair.first == S::Disconnected && IsConnected(pair.second) &&
        !application_state_.IsGameRunning()) {
      FireRestored();
    }
  }));
  subscription_ = engine::Disposable([bag] { bag->Dispose(); });
}

void ConnectionTasks::FireConnectionEvents::FireLost() {
  // Keeps a value that arrives when the watch is not running from sending a signal.
  if (!IsRunning()) return;
  Log().Info("Connection lost");
  signal_bus_.Fire(lost_connection_);
}

void ConnectionTasks::FireConnectionEvents::FireRestored() {
  if (!IsRunning()) return;
  Log().Info("Connection restored");
  signal_bus_.Fire(restored_connection_);
}

// --- ConnectionTasks ---------------------------------------------------------------------

ConnectionTasks::ConnectionTasks(std::shared_ptr<ConnectionStrategyUpdater> connection_controller,
                                 std::shared_ptr<INetworkStateAdapter> state_adapter,
                                 std::shared_ptr<engine::SignalBus> signal_bus,
                                 std::shared_ptr<IGameRunningState> application_state,
                                 std::shared_ptr<engine::FrameLoop> loop,
                                 std::shared_ptr<ConnectionTimings> timings,
                                 std::shared_ptr<IRealtimeConnection> connection,
                                 std::shared_ptr<engine::Preferences> preferences)
    : connection_controller_(std::move(connection_controller)),
      state_adapter_(std::move(state_adapter)),
      signal_bus_(std::move(signal_bus)),
      application_state_(std::move(application_state)),
      loop_(std::move(loop)),
      connection_(std::move(connection)),
      preferences_(std::move(preferences)),
      keep_connection_to_room_(*state_adapter_, *connection_controller_),
      join_or_create_(*connection_controller_),
      create_room_(*connection_controller_),
      fire_connection_events_(*state_adapter_, *signal_bus_, *application_state_, *loop_,
                              timings->connection_deadline) {
  // Both subscriptions last as long as this object, independent of the active task, and their
  // callbacks use this, so the destructor has to end them.
  subscriptions_.Add(signal_bus_->Subscribe<TargetStateReachedSignal>(
      [this](TargetStateReachedSignal&) { OnTargetStateReached(); }));
  subscriptions_.Add(
      signal_bus_->Subscribe<JoinedRoomSignal>([this](JoinedRoomSignal&) { SaveRoomId(); }));
}

ConnectionTasks::~ConnectionTasks() {
  // Signals are cut off before the tasks stop, so none can start a task during teardown.
  subscriptions_.Dispose();
  keep_connection_to_room_.Stop();
  fire_connection_events_.Stop();
}

// Stops the old task before running the new one and stores the pointer before Run, so a nested
// call made from inside Run sees the right active task. Null just stops the current one; passing
// the active task restarts it.
void ConnectionTasks::SetActiveTask(IConnectionTask* task) {
  if (active_task_ != nullptr) active_task_->Stop();
  active_task_ = task;
  if (task != nullptr) task->Run();
}

// Clears the follow-up too, so a target reached later cannot start a task queued by an earlier
// request.
void ConnectionTasks::ResetTasks() {
  SetActiveTask(nullptr);
  on_state_reached_task_ = nullptr;
}

// Queues no follow-up: reaching the lobby just leaves no active task.
void ConnectionTasks::JoinLobby() {
  ResetTasks();
  fire_connection_events_.Run();
  connection_controller_->SetTargetState(ConnectionTargetState::Lobby);
}

void ConnectionTasks::CreateOrJoinRoom() {
  ResetTasks();
  fire_connection_events_.Run();
  // Queued before the task starts, because the target may be reached during that call: when
  // already InRoom, the table answers a room target with OnTargetStateReached at once.
  on_state_reached_task_ = &keep_connection_to_room_;
  SetActiveTask(&join_or_create_);
}

void ConnectionTasks::CreateRoomForFriend() {
  ResetTasks();
  fire_connection_events_.Run();
  on_state_reached_task_ = &keep_connection_to_room_;
  // No task is needed here: the strategies walk the table towards this one target, through master
  // server and lobby if necessary.
  connection_controller_->SetTargetState(ConnectionTargetState::CreateRoomForFriend);
}

void ConnectionTasks::JoinRoomByInvitation() {
  ResetTasks();
  fire_connection_events_.Run();
  on_state_reached_task_ = &keep_connection_to_room_;
  connection_controller_->SetTargetState(ConnectionTargetState::JoinSpecificRoom);
}

void ConnectionTasks::CreateTournamentRoom() {
  ResetTasks();
  fire_connection_events_.Run();
  on_state_reached_task_ = &keep_connection_to_room_;
  SetActiveTask(&create_room_);
}

void ConnectionTasks::RejoinRoom() {
  ResetTasks();
  fire_connection_events_.Run();
  on_state_reached_task_ = &keep_connection_to_room_;
  // From Disconnected the table answers this target with Rejoin directly, without the
  // ConnectToMaster step other room targets take.
  connection_controller_->SetTargetState(ConnectionTargetState::Rejoin);
}

// The order matters. Resetting first stops KeepConnectionToRoom, which would answer the drop by
// setting the target to Rejoin, and stopping the event watch keeps a wanted disconnect from being
// reported as a lost connection.
void ConnectionTasks::Disconnect() {
  ResetTasks();
  fire_connection_events_.Stop();
  connection_controller_->SetTargetState(ConnectionTargetState::Disconnected);
}

// After CreateOrJoinRoom, the follow-up is KeepConnectionToRoom: join_or_create_ is stopped, the
// keeper runs, and the queue is emptied.
void ConnectionTasks::OnTargetStateReached() {
  IConnectionTask* next = on_state_reached_task_;
  SetActiveTask(next);
  // A task started above may have queued another one meanwhile; only the one taken is done.
  if (on_state_reached_task_ == next) on_state_reached_task_ = nullptr;
}

// If the client names no room, a name stored earlier stays as it was. Otherwise the new name
// replaces it and is saved at once.
void ConnectionTasks::SaveRoomId() {
  const auto name = connection_->CurrentRoomName();
  if (!name) {
    Log().Warn("Joined a room, but the client names no current room: nothing stored");
    return;
  }
  preferences_->SetString(PersistentStorageKeys::LastGameRoom, *name);
  preferences_->Save();
}

}  // namespace core::connection
