/*
 * Drives scene loads and unloads on a manually stepped frame clock and checks results,
 * notifications and teardown order. A request returns an operation at once: an accepted one
 * finishes in a later clock.Frame(), a refused one comes back already done. The tests register
 * scenes, make requests, step a frame and then read the operation, the engine's queries and
 * host.layers. Views, probes, behaviours and coroutines write to one shared journal, so clearing
 * it before a frame leaves just the sequence of events that follows.
 */
#include "engine/scene/scene_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "engine/task_delays.h"
#include "scene_test_support.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Probe;
using testing::SceneFixture;

// The helper fixture supplies registry, engine, clock, loop, host, journal and base. Protected
// inheritance is enough because gtest turns each TEST_F body into a member of a class derived from
// this one.
class SceneEngineTest : public ::testing::Test, protected SceneFixture {};

// Writes its teardown hooks to the journal. The pointer is not owned, so the journal must outlive
// the scene the behaviour is added to. A behaviour that was never awakened leaves no lines, which
// the failed-build test relies on.
class Noting final : public SceneBehaviour {
 public:
  Noting(Journal* journal, std::string name) : journal_(journal), name_(std::move(name)) {}

 protected:
  void OnDisable() override { journal_->push_back(name_ + " disabled"); }
  void OnDestroy() override { journal_->push_back(name_ + " destroyed"); }

 private:
  Journal* journal_;
  std::string name_;
};

TEST_F(SceneEngineTest, LoadCompletesOnALaterFrameThroughTaskAndCallback) {
  registry.Register("Lobby", WithView());
  std::vector<std::string> loaded;
  auto subscription = engine.Loaded().Subscribe([&](const std::string& n) { loaded.push_back(n); });

  auto operation = engine.LoadSceneAsync("Lobby");
  std::string called_back;
  // The callback and the task are both attached before the frame, so one operation has to serve
  // the two ways of waiting.
  operation.OnCompleted([&](const SceneResult& r) { called_back = r.scene; });
  auto waiting = operation.Wait();
  EXPECT_FALSE(operation.IsDone());
  // Until the frame runs, the scene counts as loading but not as loaded, and Find has nothing to
  // return.
  EXPECT_TRUE(engine.IsLoading("Lobby"));
  EXPECT_FALSE(engine.IsLoaded("Lobby"));
  EXPECT_EQ(engine.Find("Lobby"), nullptr);

  clock.Frame();
  ASSERT_TRUE(operation.IsDone());
  EXPECT_TRUE(operation.Result().Ok());
  EXPECT_EQ(called_back, "Lobby");
  ASSERT_TRUE(waiting.IsSucceeded());
  EXPECT_EQ(waiting.Result().status, SceneStatus::kDone);
  EXPECT_TRUE(engine.IsLoaded("Lobby"));
  EXPECT_FALSE(engine.IsLoading("Lobby"));
  ASSERT_NE(engine.Find("Lobby"), nullptr);
  EXPECT_NE(engine.Find("Lobby")->View(), nullptr);
  EXPECT_EQ(loaded, std::vector<std::string>{"Lobby"});
}

TEST_F(SceneEngineTest, ARequestMadeDuringAFrameCompletesOnTheNext) {
  registry.Register("First", {});
  registry.Register("Second", {});
  // Starts out completed and is replaced inside the callback, so the IsDone check after the first
  // frame also fails if the callback never ran.
  SceneOperation second = SceneOperation::Completed({});
  engine.LoadSceneAsync("First").OnCompleted(
      [&](const SceneResult&) { second = engine.LoadSceneAsync("Second"); });
  clock.Frame();
  EXPECT_TRUE(engine.IsLoaded("First"));
  // The callback's request was made while the frame was running, so it waits for the next frame
  // instead of joining the current one.
  EXPECT_FALSE(second.IsDone());
  clock.Frame();
  EXPECT_TRUE(second.IsDone());
}

TEST_F(SceneEngineTest, ViewsAreAttachedInLoadOrder) {
  for (const char* name : {"Background", "Bars", "Main"}) registry.Register(name, WithView());
  // Background gets a frame of its own while Bars and Main share the next, so the order is checked
  // both across frames and within one.
  engine.LoadSceneAsync("Background");
  clock.Frame();
  engine.LoadSceneAsync("Bars");
  engine.LoadSceneAsync("Main");
  clock.Frame();
  EXPECT_EQ(host.layers, (std::vector<std::string>{"Background", "Bars", "Main"}));
  EXPECT_EQ(engine.LoadedSceneNames(), host.layers);
}

TEST_F(SceneEngineTest, RefusedLoadsCompleteAtOnceAndAreLogged) {
  registry.Register("Lobby", {});
  struct Case {
    const char* name;
    const char* logged;
  };
  const Case unknown[] = {
      {"Nowhere", "'Nowhere' is not registered"},
      {"lobby", "'lobby' is not registered"},  // names are case-sensitive
      {"", "'' is not registered"},
  };
  for (const auto& c : unknown) {
    // No frame runs in this loop: an unknown name is refused inside the call itself. A new capture
    // for each case keeps an earlier log line from satisfying a later check.
    LogCapture capture;
    auto operation = engine.LoadSceneAsync(c.name);
    ASSERT_TRUE(operation.IsDone()) << c.name;
    EXPECT_EQ(operation.Result().status, SceneStatus::kUnknownScene) << c.name;
    EXPECT_TRUE(capture.Contains("scenes", LogLevel::kError, c.logged)) << c.name;
  }

  LogCapture capture;
  engine.LoadSceneAsync("Lobby");
  // Refused because the first load is still pending; the request after the frame is refused
  // because the scene is loaded. Both get the same status.
  auto while_loading = engine.LoadSceneAsync("Lobby");
  clock.Frame();
  auto while_loaded = engine.LoadSceneAsync("Lobby");
  for (const auto& operation : {while_loading, while_loaded}) {
    ASSERT_TRUE(operation.IsDone());
    EXPECT_EQ(operation.Result().status, SceneStatus::kAlreadyLoaded);
  }
  EXPECT_TRUE(capture.Contains("scenes", LogLevel::kWarning, "'Lobby' is loaded or loading"));
  // Another frame would bring out a refused load that had been queued after all; Lobby must still
  // be listed just once.
  clock.Frame();
  EXPECT_EQ(engine.LoadedSceneNames(), std::vector<std::string>{"Lobby"});
}

TEST_F(SceneEngineTest, UnloadTakesTheSceneDownOnALaterFrame) {
  registry.Register("Popup", WithView());
  engine.LoadSceneAsync("Popup");
  clock.Frame();
  std::vector<std::string> unloaded;
  auto subscription =
      engine.Unloaded().Subscribe([&](const std::string& n) { unloaded.push_back(n); });

  // From this call on the queries treat the scene as gone, although Unloaded does not fire until
  // the frame has taken it down.
  auto operation = engine.UnloadSceneAsync("Popup");
  EXPECT_FALSE(operation.IsDone());
  EXPECT_FALSE(engine.IsLoaded("Popup"));  // on its way out
  EXPECT_EQ(engine.Find("Popup"), nullptr);
  auto second = engine.UnloadSceneAsync("Popup");
  EXPECT_FALSE(second.IsDone());  // the same pending unload
  EXPECT_TRUE(unloaded.empty());

  clock.Frame();
  ASSERT_TRUE(operation.IsDone());
  EXPECT_TRUE(operation.Result().Ok());
  EXPECT_TRUE(second.IsDone());
  EXPECT_EQ(unloaded, std::vector<std::string>{"Popup"});
  EXPECT_TRUE(host.layers.empty());

  // With the unload finished, a new request is refused at once, unlike the second one above, which
  // shared the pending unload.
  auto not_loaded = engine.UnloadSceneAsync("Popup");
  ASSERT_TRUE(not_loaded.IsDone());
  EXPECT_EQ(not_loaded.Result().status, SceneStatus::kNotLoaded);

  // Loaded again: a fresh scene.
  auto reload = engine.LoadSceneAsync("Popup");
  clock.Frame();
  EXPECT_TRUE(reload.Result().Ok());
  EXPECT_EQ(host.layers, std::vector<std::string>{"Popup"});
}

TEST_F(SceneEngineTest, APendingLoadOrUnloadWakesTheLoopAndKeepsItAwakeUntilHandled) {
  registry.Register("Popup", WithView());
  int wakes = 0;
  loop.SetWakeHandler([&] { ++wakes; });
  EXPECT_EQ(loop.IdleFor(), kNoDeadline);
  // A queued request calls the wake handler and turns IdleFor from kNoDeadline to zero; without
  // that, a host sleeping until the next deadline would never run the frame that handles it.
  engine.LoadSceneAsync("Popup");
  EXPECT_EQ(wakes, 1);
  EXPECT_EQ(loop.IdleFor(), Seconds(0));
  clock.Frame();
  EXPECT_EQ(loop.IdleFor(), kNoDeadline);
  engine.UnloadSceneAsync("Popup");
  EXPECT_EQ(wakes, 2);
  EXPECT_EQ(loop.IdleFor(), Seconds(0));
  clock.Frame();
  EXPECT_EQ(loop.IdleFor(), kNoDeadline);
  // The handler refers to the local wakes, while the loop belongs to the fixture and outlives this
  // body, so the handler is removed first.
  loop.SetWakeHandler({});
}

TEST_F(SceneEngineTest, UnloadAndLoadAgainInOneFrameRunInRequestOrder) {
  registry.Register("Game", WithView());
  engine.LoadSceneAsync("Game");
  clock.Frame();
  Scene* old_scene = engine.Find("Game");
  // Copied now because the frame destroys old_scene; the copy must still report the cancellation
  // afterwards.
  const CancellationToken old_token = old_scene->Token();
  engine.UnloadSceneAsync("Game");
  auto reload = engine.LoadSceneAsync("Game");  // allowed: the old one is unloading
  journal.clear();
  clock.Frame();
  EXPECT_TRUE(old_token.IsCancelled());
  EXPECT_TRUE(reload.Result().Ok());
  EXPECT_FALSE(engine.Find("Game")->Token().IsCancelled());
  // The first line comes from the old view going down and the last from the new view going up, so
  // the unload ran before the load within the single frame.
  EXPECT_EQ(journal.front(), "Game: view hidden");
  EXPECT_EQ(journal.back(), "Game: view attached");
}

TEST_F(SceneEngineTest, UnloadRequestedWhileLoadingTakesTheSceneDownRightAfterItsBuild) {
  // A local pointer lets the installer capture just the journal, by value. The installer is stored
  // in the registry and runs later, during the frame.
  Journal* log = &journal;
  registry.Register("Mail", WithView({[log](Container& c) {
                      c.Resolve<Scene>()->AddBehaviour<Noting>(log, "behaviour");
                    }}));
  std::vector<std::string> events;
  auto on_loaded =
      engine.Loaded().Subscribe([&](const std::string& n) { events.push_back("+" + n); });
  auto on_unloaded =
      engine.Unloaded().Subscribe([&](const std::string& n) { events.push_back("-" + n); });
  auto load = engine.LoadSceneAsync("Mail");
  auto unload = engine.UnloadSceneAsync("Mail");
  // The queued unload already makes this false, even though the load itself has yet to run.
  EXPECT_FALSE(engine.IsLoading("Mail"));
  clock.Frame();
  EXPECT_TRUE(load.Result().Ok());
  EXPECT_TRUE(unload.Result().Ok());
  // The load is not dropped: the scene is built, announced and then taken down in one frame, so
  // both operations succeed and listeners get a matching pair.
  EXPECT_EQ(events, (std::vector<std::string>{"+Mail", "-Mail"}));
  EXPECT_NE(std::find(journal.begin(), journal.end(), "behaviour destroyed"), journal.end());
  EXPECT_FALSE(engine.IsLoaded("Mail"));
  EXPECT_TRUE(host.layers.empty());
}

// Bound with a different text in each container, so a resolved instance shows which container
// answered the lookup.
struct Dependency {
  std::string from;
};

TEST_F(SceneEngineTest, SceneContainerIsAChildOfTheChosenParent) {
  base.BindInstance(std::make_shared<Dependency>(Dependency{"base"}));
  Container project(&loop);
  project.BindInstance(std::make_shared<Dependency>(Dependency{"project"}));
  registry.Register("Scene", {});
  registry.Register("Root", {});

  engine.LoadSceneAsync("Scene", {.parent = &project});
  engine.LoadSceneAsync("Root");  // no parent named: the engine's default parent
  clock.Frame();
  Container& scene_container = engine.Find("Scene")->GetContainer();
  EXPECT_EQ(scene_container.Parent(), &project);
  EXPECT_EQ(scene_container.Resolve<Dependency>()->from, "project");
  // A scene is bound in its own container, which is how the installers in these tests reach it to
  // add behaviours.
  EXPECT_EQ(scene_container.Resolve<Scene>().get(), engine.Find("Scene"));
  EXPECT_EQ(engine.Find("Root")->GetContainer().Resolve<Dependency>()->from, "base");
  EXPECT_TRUE(scene_container.IsStarted());

  // Without any parent a scene gets a root container ticking on the engine's loop.
  SceneEngine bare(loop, registry);
  // Root is already loaded in the fixture's engine, yet this load goes through: loaded names
  // belong to one engine, even when registry and loop are shared.
  bare.LoadSceneAsync("Root");
  clock.Frame();
  EXPECT_EQ(bare.Find("Root")->GetContainer().Parent(), nullptr);
  EXPECT_EQ(bare.Find("Root")->GetContainer().Resolve<FrameLoop>().get(), &loop);
}

TEST_F(SceneEngineTest, ExtraBindingsComeBeforeTheInstallers) {
  // The installer resolves Dependency while it runs, so the text can read "installed after extra"
  // only if the extra binding was made before it.
  registry.Register("Game", {.installers = {[](Container& c) {
                               c.Bind<std::string>().FromInstance(std::make_shared<std::string>(
                                   "installed after " + c.Resolve<Dependency>()->from));
                             }}});
  engine.LoadSceneAsync("Game", {.extra_bindings = [](Container& c) {
                          c.BindInstance(std::make_shared<Dependency>(Dependency{"extra"}));
                        }});
  clock.Frame();
  EXPECT_EQ(*engine.Find("Game")->GetContainer().Resolve<std::string>(), "installed after extra");
}

// The coroutine keeps loop and journal as references, so both must outlive the task; the token is
// held by value.
Task<void> WaitInScene(FrameLoop& loop, CancellationToken token, Journal& journal) {
  // From here on, cancelling the token ends the wait below with TaskCancelled.
  co_await BindToScope(token);
  try {
    co_await Delay(loop, Seconds(60));
    journal.push_back("coroutine resumed");
  } catch (const TaskCancelled&) {
    journal.push_back("coroutine cancelled");
    // Rethrown so the task ends as cancelled; swallowing the exception would let it finish
    // normally and the test's IsCancelled check would fail.
    throw;
  }
}

TEST_F(SceneEngineTest, UnloadCancelsCoroutinesThenDestroysBehavioursThenDisposesTheContainer) {
  Journal* log = &journal;
  registry.Register("Game", WithView({[log](Container& c) {
                      // Two probes of one type show the disposal order: the one bound last is
                      // disposed first.
                      c.BindInterfacesTo<Probe>().WithArguments(log, std::string("first"));
                      c.BindInterfacesTo<Probe>().WithArguments(log, std::string("second"));
                      auto scene = c.Resolve<Scene>();
                      scene->AddBehaviour<Noting>(log, "behaviour");
                      scene->GetLifetime().Add([log] { log->push_back("lifetime ended"); });
                    }}));
  engine.LoadSceneAsync("Game");
  clock.Frame();
  Scene& scene = *engine.Find("Game");
  auto coroutine = WaitInScene(loop, scene.Token(), journal);
  auto unloaded = engine.Unloaded().Subscribe(
      [&](const std::string& n) { journal.push_back(n + " unloaded"); });
  // Drops the lines written during the build, so the comparison below covers the teardown alone.
  journal.clear();

  engine.UnloadSceneAsync("Game");
  clock.Frame();
  // The coroutine stops before the behaviour is destroyed, and the view is detached before the
  // lifetime and the container's probes go. The view object itself outlives the probes, and
  // Unloaded fires last, when all of it is down.
  EXPECT_EQ(journal, (Journal{"coroutine cancelled", "behaviour disabled", "behaviour destroyed",
                              "Game: view hidden", "Game: view detached", "lifetime ended",
                              "second disposed", "first disposed", "Game: view destroyed",
                              "Game unloaded"}));
  EXPECT_TRUE(coroutine.IsCancelled());
  // Goes past the 60-second delay, so a coroutine that was still waiting would log its resume now.
  clock.Advance(Seconds(61));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "coroutine resumed"), 0);
}

TEST_F(SceneEngineTest, UnloadingAParentSceneFirstUnloadsTheScenesBelowIt) {
  registry.Register("Root", WithView());
  registry.Register("Login", WithView());
  registry.Register("Lobby", WithView());
  registry.Register("Shop", WithView());
  engine.LoadSceneAsync("Root");
  clock.Frame();
  Container& project = engine.Find("Root")->GetContainer();
  engine.LoadSceneAsync("Login", {.parent = &project});
  engine.LoadSceneAsync("Lobby", {.parent = &project});
  clock.Frame();
  // Shop sits under Lobby, which sits under Root, so the tree is three levels deep. This load is
  // still pending when Root's unload is requested.
  engine.LoadSceneAsync("Shop", {.parent = &engine.Find("Lobby")->GetContainer()});
  std::vector<std::string> unloaded;
  auto subscription =
      engine.Unloaded().Subscribe([&](const std::string& n) { unloaded.push_back(n); });

  engine.UnloadSceneAsync("Root");
  // Only Root has been asked to unload at this point. Lobby will go down with it during the frame,
  // but until then its name is taken.
  auto pending = engine.LoadSceneAsync("Lobby");  // refused: Lobby is loaded
  clock.Frame();
  // Shop's load was queued before Root's unload, so it is built first and goes down with them.
  EXPECT_EQ(unloaded, (std::vector<std::string>{"Shop", "Lobby", "Login", "Root"}));
  EXPECT_TRUE(engine.LoadedSceneNames().empty());
  EXPECT_EQ(pending.Result().status, SceneStatus::kAlreadyLoaded);
}

TEST_F(SceneEngineTest, ALoadUnderAContainerThatGoesAwayFirstIsAborted) {
  registry.Register("Root", {});
  registry.Register("Login", {});
  engine.LoadSceneAsync("Root");
  clock.Frame();
  // Fetched before the unload request, since Find returns null for a scene on its way out. The
  // reference must not be used after the frame, which destroys the container.
  Container& project = engine.Find("Root")->GetContainer();
  engine.UnloadSceneAsync("Root");
  LogCapture capture;
  // The request is accepted, but Root's unload is ahead of it in the queue, so the parent is gone
  // when its turn comes. That gives kAborted and a warning, not kFailed and an error.
  auto login = engine.LoadSceneAsync("Login", {.parent = &project});
  clock.Frame();
  EXPECT_EQ(login.Result().status, SceneStatus::kAborted);
  EXPECT_FALSE(engine.IsLoaded("Login"));
  EXPECT_TRUE(capture.Contains("scenes", LogLevel::kWarning, "Load of scene 'Login' aborted"));
}

TEST_F(SceneEngineTest, AFailedBuildLeavesNothingBehindAndIsReported) {
  Journal* log = &journal;
  bool fail = true;
  // fail is captured by reference, so the same registered installer throws on the first load and
  // passes on the retry.
  registry.Register("Shop", WithView({[log, &fail](Container& c) {
                      c.BindInterfacesTo<Probe>().WithArguments(log, std::string("probe"));
                      c.Resolve<Scene>()->AddBehaviour<Noting>(log, "behaviour");
                      // Thrown after the probe is bound and the behaviour added, so there is
                      // already a half-built scene to undo.
                      if (fail) throw std::runtime_error("catalogue missing");
                    }}));
  std::vector<std::string> unloaded;
  auto subscription =
      engine.Unloaded().Subscribe([&](const std::string& n) { unloaded.push_back(n); });
  LogCapture capture;
  auto operation = engine.LoadSceneAsync("Shop");
  journal.clear();
  clock.Frame();
  ASSERT_TRUE(operation.IsDone());
  EXPECT_EQ(operation.Result().status, SceneStatus::kFailed);
  // The error text names the build step that threw, followed by the exception's own message.
  EXPECT_NE(operation.Result().error.find("its installers: catalogue missing"), std::string::npos);
  EXPECT_TRUE(capture.Contains("scenes", LogLevel::kError, "Loading scene 'Shop' failed"));
  EXPECT_FALSE(engine.IsLoaded("Shop"));
  EXPECT_TRUE(host.layers.empty());
  EXPECT_TRUE(unloaded.empty());  // it was never loaded
  // Never awakened, never started: the behaviour gets no hooks; the view never shown attached.
  EXPECT_EQ(journal, (Journal{"Shop: view hidden", "Shop: view destroyed"}));

  fail = false;
  // The failed load has released the name, so the retry is accepted like a first load instead of
  // being refused as already loaded.
  auto retry = engine.LoadSceneAsync("Shop");
  clock.Frame();
  EXPECT_TRUE(retry.Result().Ok());
  EXPECT_EQ(host.layers, std::vector<std::string>{"Shop"});
}

TEST_F(SceneEngineTest, AFailingContainerStartUndoesTheWholeBuild) {
  // Throws when the container starts, which comes after the installers have run and the view is
  // attached, so more has to be undone than after a throwing installer.
  struct Failing final : IInitializable {
    void Initialize() override { throw std::runtime_error("no settings"); }
  };
  Journal* log = &journal;
  registry.Register("Settings", WithView({[log](Container& c) {
                      c.BindInterfacesTo<Probe>().WithArguments(log, std::string("probe"));
                      // Bound after the probe, so the probe has been initialized by the time this
                      // one throws and must be disposed again.
                      c.BindInterfacesTo<Failing>();
                      c.Resolve<Scene>()->AddBehaviour<Noting>(log, "behaviour");
                    }}));
  auto operation = engine.LoadSceneAsync("Settings");
  journal.clear();
  clock.Frame();
  EXPECT_EQ(operation.Result().status, SceneStatus::kFailed);
  EXPECT_NE(operation.Result().error.find("starting its container: no settings"),
            std::string::npos);
  // Unlike after a failed installer, the behaviour gets both teardown hooks here, and the view is
  // detached before it is destroyed.
  EXPECT_EQ(journal,
            (Journal{"Settings: view attached", "probe initialized", "behaviour disabled",
                     "behaviour destroyed", "Settings: view hidden", "Settings: view detached",
                     "probe disposed", "Settings: view destroyed"}));
}

TEST(SceneEngineLifetime, DestroyingTheEngineTakesScenesDownAndAbortsRequests) {
  // Set up by hand instead of through the fixture because the engine has to be destroyed in the
  // middle of the test. The objects it uses are declared outside the inner block and outlive it.
  Journal journal;
  FrameLoop loop;
  VirtualClock clock(loop);
  SceneRegistry registry;
  testing::FakeSceneHost host(&journal);
  registry.Register("Root", {});
  registry.Register("Login", {});
  registry.Register("Lobby", {});
  SceneOperation pending = SceneOperation::Completed({});
  SceneOperation unloading = SceneOperation::Completed({});
  CancellationToken root_token;
  std::vector<std::string> unloaded;
  // Lives outside the block, so it is still subscribed while the engine's destructor reports the
  // unloads.
  Disposable subscription;
  {
    SceneEngine engine(loop, registry, nullptr, &host);
    subscription =
        engine.Unloaded().Subscribe([&](const std::string& n) { unloaded.push_back(n); });
    engine.LoadSceneAsync("Root");
    engine.LoadSceneAsync("Login");
    clock.Frame();
    root_token = engine.Find("Root")->Token();
    unloading = engine.UnloadSceneAsync("Login");
    // The block ends with the engine holding a loaded scene, Root, a pending unload, Login, and a
    // pending load, Lobby, so its destructor meets all three states.
    pending = engine.LoadSceneAsync("Lobby");
  }
  // Both loaded scenes are reported, Login ahead of Root. Lobby was never built, so it is absent
  // here and its operation ends as aborted, while Login's unload is completed.
  EXPECT_EQ(unloaded, (std::vector<std::string>{"Login", "Root"}));
  EXPECT_TRUE(root_token.IsCancelled());
  EXPECT_EQ(pending.Result().status, SceneStatus::kAborted);
  EXPECT_TRUE(unloading.IsDone());
  clock.Frame();  // the engine no longer ticks
}

TEST(SceneRegistry, NamesAreExactAndRegisteredOnce) {
  SceneRegistry registry;
  registry.Register("Collection Box", {});
  EXPECT_TRUE(registry.Contains("Collection Box"));
  EXPECT_FALSE(registry.Contains("Collection box"));
  EXPECT_THROW(registry.Register("Collection Box", {}), std::invalid_argument);
  EXPECT_THROW(registry.Register("", {}), std::invalid_argument);
  // Replace overwrites an existing entry and also accepts a new name, where Register throws on a
  // name already taken. The first call must not list Collection Box twice.
  registry.Replace("Collection Box", {});
  registry.Replace("Mail", {});
  EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Collection Box", "Mail"}));
}

}  // namespace
}  // namespace engine
