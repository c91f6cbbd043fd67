/*
 * Builds two containers in turn: services and signals go into the project container, which is
 * started before its child scene container is created, filled and started. The fakes are public
 * and shared with the containers, so a test changes or reads the very objects that the table uses.
 * Players are seated last, because they are resolved from the finished scene. Teardown goes the
 * other way, scene first.
 */
#pragma once
// The game scene over fakes, for the tests of its handlers and chains: the project's services
// (a hand-filled response cache, a room, a recording sender, the Game context active), the
// shared table models and the scene's container as the game installer builds it. Two players
// sit: the local one (actor 1) and one opponent (actor 2). Push() delivers a server message
// as the cache would; Frame() runs one frame of the loop.

#include <memory>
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
#include "table/installers/game_commons_installer.h"
#include "table/installers/game_installer.h"
#include "table/model/active_turn.h"
#include "table/model/boneyard.h"
#include "table/model/desk.h"
#include "table/model/players.h"
#include "table/testing/fake_desk_view.h"
#include "table/testing/fake_game_room.h"
#include "table/testing/fake_response_cache.h"
#include "table/testing/fake_sender.h"
#include "wire/testing/fake_connection_tasks.h"

namespace game::testing {

// Each instance has its own loop, containers and fakes, so no state passes from one test's scene
// to the next.
class TableScene {
 public:
  // `presentation`: the presenters' bindings the scene also installs (none by default).
  explicit TableScene(std::vector<engine::Installer> presentation = {}) {
    // The context is active before either container starts, so anything run during the starts
    // already finds it.
    guard->ActivateContext(core::ExecutionContext::Game);
    // One guard serves both interfaces and the command executor, so a context changed through one
    // is seen by the others.
    project_.Bind<core::IExecutionGuard>().FromInstance(guard);
    project_.Bind<core::IContextManger>().FromInstance(guard);
    project_.Bind<core::ICommandExecutor>().FromInstance(
        std::make_shared<core::CommandExecutor>(guard));
    project_.Bind<core::ApplicationState>().FromInstance(app_state);
    project_.Bind<core::GameSettings>().FromInstance(settings);
    project_.Bind<core::ITaskTracker, core::TaskTracker>().AsSingle();
    project_.BindInterfacesAndSelfTo<core::PlayerGlobalData>().AsSingle();
    project_.BindInterfacesAndSelfTo<core::GameCreation, core::IGameCreation>().AsSingle();
    project_.Bind<core::connection::IConnectionTasks>().FromInstance(connection);
    // Shares ownership with cache while pointing at one of its two base interfaces. The hub
    // binding below does the same with the other base, so listeners and cached payloads live in a
    // single object.
    project_.Bind<core::IResponseCache>().FromInstance(
        std::shared_ptr<core::IResponseCache>(cache, cache.get()));
    project_.Bind<core::INetworkEventsHub>().FromInstance(
        std::shared_ptr<core::INetworkEventsHub>(cache, cache.get()));
    project_.Bind<core::ISender>().FromInstance(sender);
    project_.Bind<IGameRoom>().FromInstance(room);
    project_.Bind<core::IAnalyticEvents>().FromInstance(analytics);
    project_.DeclareSignal<core::JoinedRoomSignal>({.may_have_no_subscriber = true});
    project_.DeclareSignal<core::ClearPlayersCacheDataSignal>();
    project_.DeclareSignal<core::LeaveGameSignal>();
    project_.DeclareSignal<core::AppPauseSignal>({.may_have_no_subscriber = true});
    project_.DeclareSignal<core::SceneActivatedSignal>({.may_have_no_subscriber = true});
    project_.DeclareSignal<core::SceneDeactivatedSignal>({.may_have_no_subscriber = true});
    project_.DeclareSignal<core::SystemMessageConfigurationSignal>(
        {.may_have_no_subscriber = true});
    project_.DeclareSignal<core::FailedNetworkTaskSignal>({.may_have_no_subscriber = true});
    // Installed in the project container rather than the scene, so a scene made by SceneBeside can
    // share these bindings.
    GameCommonsInstaller().InstallBindings(project_);
    project_.Start();
    scene_ = project_.CreateChild();
    // The desk view is the public fake, so the layouts that the scene shows can be read from
    // desk_view.
    GameInstaller({desk_view, nullptr, std::move(presentation)}, {}).InstallBindings(*scene_);
    scene_->Start();
    auto& players = Resolve<IPlayers>();
    // The count comes first because it provides the opponent's seat: with two players, one is
    // local and index 0 of the others is the opponent.
    players.SetPlayerCount(2);
    players.LocalPlayer().SetID(1);
    players.OtherPlayers()[0]->SetID(2);
  }
  ~TableScene() {
    // The scene is a child of the project container, so it must be gone before that container is
    // disposed.
    scene_.reset();
    project_.Dispose();
  }

  template <class T>
  T& Resolve() {
    // T must be a type the scene can resolve, since the result is dereferenced at once. The
    // reference does not keep the object alive.
    return *scene_->Resolve<T>();
  }
  // A second scene beside the table (as the scoreboard's), on the same project container;
  // started, and to be dropped before the table.
  std::unique_ptr<engine::Container> SceneBeside(const engine::Installer& installer) {
    // The parent is a member of this class, which is why the returned container may not outlive
    // the table.
    auto scene = project_.CreateChild();
    installer(*scene);
    scene->Start();
    return scene;
  }
  engine::SignalBus& Signals() { return scene_->Signals(); }
  engine::SignalBus& ProjectSignals() { return project_.Signals(); }
  Player& Local() { return Resolve<Players>().Local(); }
  Player& Opponent() { return Resolve<Players>().Seat(0); }
  IActiveTurn& Turn() { return Resolve<IActiveTurn>(); }
  IDesk& Desk() { return Resolve<IDesk>(); }
  IBoneyard& Boneyard() { return Resolve<IBoneyard>(); }

  void Push(const core::ResponseKey& key, ostrin::OstrinHashtable payload) {
    // Listeners run inside this call, so their direct effects are visible when it returns. Work
    // put off to a later frame still needs Frame().
    cache->Push(key, std::move(payload));
  }
  // Passes a fixed step of a sixtieth of a second without real waiting; covering one second takes
  // about 60 calls.
  void Frame() { loop.Tick(engine::Seconds(1.0 / 60.0)); }

  // Declared before project_, which holds a pointer to it: members are destroyed in reverse order,
  // so the loop outlives the container.
  engine::FrameLoop loop;
  // This and the fakes below are created by their initializers, so they exist before the
  // constructor body binds them.
  std::shared_ptr<core::ExecutionGuard> guard = std::make_shared<core::ExecutionGuard>();
  std::shared_ptr<core::ApplicationState> app_state = std::make_shared<core::ApplicationState>();
  std::shared_ptr<core::GameSettings> settings = std::make_shared<core::GameSettings>();
  std::shared_ptr<core::testing_support::RecordingConnectionTasks> connection =
      std::make_shared<core::testing_support::RecordingConnectionTasks>();
  std::shared_ptr<FakeResponseCache> cache = std::make_shared<FakeResponseCache>();
  std::shared_ptr<FakeSender> sender = std::make_shared<FakeSender>();
  std::shared_ptr<FakeGameRoom> room = std::make_shared<FakeGameRoom>();
  std::shared_ptr<core::testing::RecordingAnalyticEvents> analytics =
      std::make_shared<core::testing::RecordingAnalyticEvents>();
  std::shared_ptr<FakeDeskView> desk_view = std::make_shared<FakeDeskView>();

 private:
  engine::Container project_{&loop};
  // Empty until the project container has started; the accessors above depend on it being set.
  std::unique_ptr<engine::Container> scene_;
};

}  // namespace game::testing
