/*
 * Connects a real client to a server on this machine and plays the table with no window, one frame
 * at a time on the caller's thread. A test calls ToLobby and then CreateRoom, and both pump frames
 * until the client reaches the wanted state. LoadScene must come before SceneSignals is used and
 * before the first deal, because the boneyard subscriptions it makes get no replay of an earlier
 * restock. Those subscriptions keep the set of filled slots that the autoplayer clicks from, while
 * project-wide signals fill the lists of notices and failed tasks. The client, cache and frame
 * loop are plain members lent to the containers, so the containers are torn down first.
 */
#pragma once
// The table without Qt: a real client over loopback, the project-wide services the table needs,
// the table's shared models (GameCommonsInstaller) and the scene "Game" (GameInstaller) with a
// fake desk view. A small autoplayer stands in for the player's fingers: it picks the first
// listed move through the hand and desk signals, clicks the lowest filled slot while the
// boneyard is open, and says Ready after each round. The test thread is the frame loop.

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/commands/command_executor.h"
#include "core/commands/execution_guard.h"
#include "core/feature_signals/game_room_signals.h"
#include "core/models/player_global_data.h"
#include "core/records/game_creation.h"
#include "core/signals/app_signals.h"
#include "core/signals/scene_signals.h"
#include "core/signals/system_message_signal.h"
#include "core/startup/application_state.h"
#include "core/startup/game_settings.h"
#include "core/testing/recording_analytic_events.h"
#include "core/timers/task_tracker.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "ostrin/ostrin_client.h"
#include "table/installers/game_commons_installer.h"
#include "table/installers/game_installer.h"
#include "table/model/active_turn.h"
#include "table/model/boneyard.h"
#include "table/model/desk.h"
#include "table/model/players.h"
#include "table/protocol/ostrin_game_room.h"
#include "table/signals/table_signals.h"
#include "table/testing/fake_desk_view.h"
#include "wire/connection/connection_signals.h"
#include "wire/connection/connection_tasks.h"
#include "wire/messaging/ostrin_client_messaging.h"
#include "wire/messaging/response_cache.h"
#include "wire/messaging/sender.h"
#include "wire/testing/fake_connection_tasks.h"

namespace game::testing {

using namespace std::chrono_literals;

using core::testing_support::RecordingConnectionTasks;

// Handlers capture this and the containers hold non-owning pointers to members, so an instance has
// to stay at one address for its whole life.
class HeadlessTable {
 public:
  explicit HeadlessTable(const std::string& uid) : messaging_(client_), cache_(messaging_) {
    ostrin::AuthenticationValues auth;
    auth.SetAuthType(ostrin::CustomAuthenticationType::Custom);
    auth.AddAuthParameter("uid", uid);
    client_.SetAuthValues(auth);
    // Commands restricted to the Game context are refused while it is inactive, so it is switched
    // on before anything can run one.
    guard_->ActivateContext(core::ExecutionContext::Game);
    BindProjectServices();
    commons_.InstallBindings(project_);
    // Start comes after both groups of bindings, the services above and the table's shared models.
    project_.Start();
  }
  ~HeadlessTable() {
    // The scene is a child of the project container, so it goes first. Both go while the cache,
    // the messaging and the client they borrow are still alive.
    scene_.reset();
    project_.Dispose();
    client_.Disconnect();
  }

  // Loads the scene "Game" (its container a child of the project's).
  void LoadScene(GameSceneRoads roads = {}) {
    scene_ = project_.CreateChild();
    GameInstaller({desk_view_, nullptr, {}}, std::move(roads)).InstallBindings(*scene_);
    scene_->Start();
    // The restock stream has no memory, so the subscription must exist before the deal. A restock
    // of 14 replaces the set with slots 0 to 13, whatever it held before.
    boneyard_subscriptions_.Add(
        Resolve<IBoneyardReactive>().RestockStream().Subscribe([this](int count) {
          filled_.clear();
          for (int slot = 0; slot < count; ++slot) filled_.insert(slot);
        }));
    boneyard_subscriptions_.Add(Resolve<IBoneyardReactive>().EmptySlotAtIndex().Subscribe(
        [this](int slot) { filled_.erase(slot); }));
    // This carries the whole list of filled slots, so the set is replaced and not merged.
    boneyard_subscriptions_.Add(Resolve<IBoneyardReactive>().SetFilledIndices().Subscribe(
        [this](const std::vector<int>& slots) {
          filled_ = {slots.begin(), slots.end()};
        }));
    // The handler only marks a frame and Autoplay fires the signal later, outside the cache's
    // dispatch. A round that ends at frame count 100 gets its Ready once the count reaches 103.
    boneyard_subscriptions_.Add(cache_.Subscribe(
        core::ResponseKey::EndRound(), [this] { ready_at_frame_ = loop_.FrameCount() + 3; }));
  }

  // Asks the scene once it is loaded and the project before that. The result is a bare reference,
  // good only while the container keeps the object.
  template <class T>
  T& Resolve() {
    return *(scene_ ? scene_->Resolve<T>() : project_.Resolve<T>());
  }
  engine::SignalBus& SceneSignals() { return scene_->Signals(); }

  // False means either a call the client refused or a state not reached in time. Each of the two
  // waits has its own five seconds, so a failure can take about ten.
  bool ToLobby(std::uint16_t master_port) {
    if (!client_.ConnectToMaster("127.0.0.1", master_port)) return false;
    if (!PumpUntil([&] { return State() == ostrin::ClientStates::ConnectedToMaster; }))
      return false;
    if (!client_.JoinLobby(ostrin::TypedLobby("tessoria", ostrin::LobbyType::SqlLobby)))
      return false;
    return PumpUntil([&] { return State() == ostrin::ClientStates::JoinedLobby; });
  }

  bool CreateRoom(const std::string& name, int players, ostrin::OstrinHashtable properties) {
    ostrin::RoomOptions options;
    // The seat count is narrowed to one byte, so it must fit in 0 to 255; 300 would become 44.
    options.max_players = static_cast<std::uint8_t>(players);
    options.plugins = std::vector<std::string>{"tessoria"};
    options.custom_room_properties = std::move(properties);
    if (!client_.CreateRoom(name, &options)) return false;
    return PumpUntil([&] { return State() == ostrin::ClientStates::Joined; });
  }

  // One frame: the client's queues (the handlers run inside), then the frame loop (the runners'
  // delayed steps), then the autoplayer. Returns the frame's work in microseconds: the table's
  // handlers, chains and presenters plus the client library's dispatch of the frame.
  double Frame() {
    const auto start = std::chrono::steady_clock::now();
    client_.Service();
    // The step is fixed and does not follow the wall clock: 60 frames make one second of loop
    // time, though PumpUntil can run them in little more than 60 ms.
    loop_.Tick(engine::Seconds(1.0 / 60.0));
    if (autoplay) Autoplay();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
  }

  // Runs at least one frame before the first check. The condition is tested before the deadline,
  // so a frame that ends late but meets it still counts as success.
  bool PumpUntil(const std::function<bool()>& condition,
                 std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      Frame();
      if (condition()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(1ms);
    }
  }

  bool GameOver() const {
    return cache_.GetEventResponse(core::ResponseKey::GameOver()) != nullptr;
  }
  ostrin::ClientStates State() const { return client_.ConnectionStateDetailed(); }
  ostrin::OstrinClient& Client() { return client_; }
  core::ServerResponseCache& Cache() { return cache_; }
  core::ApplicationState& AppState() { return *app_state_; }
  RecordingConnectionTasks& Connection() { return *connection_; }
  FakeDeskView& DeskView() { return *desk_view_; }
  engine::FrameLoop& Loop() { return loop_; }
  std::vector<core::SystemMessageConfigurationSignal>& Notices() { return notices_; }
  std::vector<core::FailedNetworkTaskSignal>& FailedTasks() { return failed_; }

  bool autoplay = true;
  bool autoplay_moves = true;  // off: the autoplayer still draws and says Ready
  int FilledSlots() const { return static_cast<int>(filled_.size()); }
  // Counted before the signals are fired, so it tells how many moves were tried, not how many the
  // server accepted.
  int moves_made = 0;
  std::shared_ptr<core::testing::RecordingAnalyticEvents> analytics =
      std::make_shared<core::testing::RecordingAnalyticEvents>();
  int draws_made = 0;
  int readies = 0;

 private:
  void BindProjectServices() {
    // The same guard answers both interfaces and feeds the executor, so a context switched through
    // one is seen by the others.
    project_.Bind<core::IExecutionGuard>().FromInstance(guard_);
    project_.Bind<core::IContextManger>().FromInstance(guard_);
    project_.Bind<core::ICommandExecutor>().FromInstance(
        std::make_shared<core::CommandExecutor>(guard_));
    project_.Bind<core::ApplicationState>().FromInstance(app_state_);
    project_.Bind<core::GameSettings>().FromInstance(std::make_shared<core::GameSettings>());
    project_.Bind<core::ITaskTracker, core::TaskTracker>().AsSingle();
    project_.BindInterfacesAndSelfTo<core::PlayerGlobalData>().AsSingle();
    project_.BindInterfacesAndSelfTo<core::GameCreation, core::IGameCreation>().AsSingle();
    project_.Bind<core::IAnalyticEvents>().FromInstance(analytics);
    project_.Bind<core::connection::IConnectionTasks>().FromInstance(connection_);
    project_.Bind<core::IResponseCache>().FromInstance(
        engine::NonOwning(static_cast<core::IResponseCache&>(cache_)));
    project_.Bind<core::INetworkEventsHub>().FromInstance(
        engine::NonOwning(static_cast<core::INetworkEventsHub&>(cache_)));
    project_.Bind<core::ISender>().FromInstance(
        std::make_shared<core::Sender>(engine::NonOwning<core::IRealtimeMessaging>(messaging_)));
    // The room, the response cache and the events hub share this one cache, so a response read
    // through one is the response seen through the others.
    auto cache = engine::NonOwning(cache_);
    project_.Bind<IGameRoom>().FromInstance(
        std::make_shared<protocol::OstrinGameRoom>(client_, cache, cache));
    project_.DeclareSignal<core::JoinedRoomSignal>({.may_have_no_subscriber = true});
    project_.DeclareSignal<core::ClearPlayersCacheDataSignal>();
    project_.DeclareSignal<core::LeaveGameSignal>();
    project_.DeclareSignal<core::AppPauseSignal>({.may_have_no_subscriber = true});
    project_.DeclareSignal<core::SceneActivatedSignal>({.may_have_no_subscriber = true});
    project_.DeclareSignal<core::SystemMessageConfigurationSignal>();
    project_.DeclareSignal<core::FailedNetworkTaskSignal>();
    // The signals are stored as copies, so a test can read them long after they were fired. They
    // must be declared before this subscription.
    subscriptions_.Add(project_.Signals().Subscribe<core::SystemMessageConfigurationSignal>(
        [this](core::SystemMessageConfigurationSignal& s) { notices_.push_back(s); }));
    subscriptions_.Add(project_.Signals().Subscribe<core::FailedNetworkTaskSignal>(
        [this](core::FailedNetworkTaskSignal& s) { failed_.push_back(s); }));
  }

  void Autoplay() {
    if (!scene_) return;
    auto& turn = Resolve<IActiveTurn>();
    auto& boneyard = Resolve<IBoneyard>();
    auto& players = Resolve<IPlayers>();
    // Checked ahead of the turn test below, because Ready is due between rounds, when the local
    // player need not be active.
    if (ready_at_frame_ && loop_.FrameCount() >= *ready_at_frame_) {
      ready_at_frame_.reset();
      ++readies;
      SceneSignals().Fire(ReadySignal{});
    }
    if (!players.LocalPlayer().IsActive()) return;
    // The check for an empty set guards the dereference of its first element. The set is ordered,
    // so that element is the lowest slot, and the return keeps it to one click a frame.
    if (boneyard.IsOpen() && !boneyard.BonesToBeTaken().empty() && !filled_.empty()) {
      ++draws_made;
      SceneSignals().Fire(BoneyardSlotClickedSignal{*filled_.begin()});
      return;
    }
    if (!autoplay_moves) return;
    // A pending move is still on its way; without this test the next frame would play again on top
    // of it.
    if (turn.PendingMove() != Move::Empty() || turn.AvailableMoves().Empty()) return;
    // Taken by value, since the handlers of the first signal may change the list before the second
    // one reads the parent.
    const Move move = turn.AvailableMoves()[0];
    ++moves_made;
    SceneSignals().Fire(BoneOnHandSelectedSignal{move.BoneID()});
    SceneSignals().Fire(BoneOnDeskSelectedSignal{move.ParentID()});
  }

  // Declaration order matters: the messaging is built from the client, the cache from the
  // messaging, and the project container takes the loop's address.
  engine::FrameLoop loop_;
  ostrin::OstrinClient client_;
  core::OstrinClientMessaging messaging_;
  core::ServerResponseCache cache_;
  std::shared_ptr<core::ExecutionGuard> guard_ = std::make_shared<core::ExecutionGuard>();
  std::shared_ptr<core::ApplicationState> app_state_ = std::make_shared<core::ApplicationState>();
  std::shared_ptr<RecordingConnectionTasks> connection_ =
      std::make_shared<RecordingConnectionTasks>();
  std::shared_ptr<FakeDeskView> desk_view_ = std::make_shared<FakeDeskView>();
  engine::Container project_{&loop_};
  GameCommonsInstaller commons_;
  std::unique_ptr<engine::Container> scene_;
  std::set<int> filled_;
  // Empty when no Ready is due. Autoplay clears it before firing, so one round's end gives one
  // Ready.
  std::optional<std::int64_t> ready_at_frame_;
  std::vector<core::SystemMessageConfigurationSignal> notices_;
  std::vector<core::FailedNetworkTaskSignal> failed_;
  engine::CompositeDisposable subscriptions_;
  engine::CompositeDisposable boneyard_subscriptions_;
};

}  // namespace game::testing
