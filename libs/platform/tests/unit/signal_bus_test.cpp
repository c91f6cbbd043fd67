/*
 * Checks a bus that delivers signals by their type: delivery order, handler lifetime, error
 * reports, parent and child buses, streams, tasks and container bindings. A type is declared on a
 * bus, handlers subscribe to it, and firing runs them before the call returns, so the tests
 * compare results straight after. The handle from a subscription is held for as long as the
 * handler is wanted. Log capture covers the cases where the bus reports a problem and does not
 * throw.
 */
#include "engine/signal_bus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/container.h"
#include "engine_log_capture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The flag is written by handlers and read by later ones and by the firer, which works only
// because one object is passed along by reference.
struct BackPressSignal {
  bool did_handle = false;
};
struct SceneSignal {
  std::string scene;
};
// Carries no data, so it can be fired by type alone, without an argument.
struct QuitSignal {};

TEST(SignalBus, FiresInSubscriptionOrderPassingTheSignalByReference) {
  SignalBus bus;
  bus.DeclareSignal<BackPressSignal>();
  std::vector<std::string> order;
  // Has to be subscribed first: in the other order the lobby would read the flag while it is still
  // false and record "lobby handles".
  auto closer = bus.Subscribe<BackPressSignal>([&](BackPressSignal& s) {
    order.push_back("popup closes");
    s.did_handle = true;
  });
  auto lobby = bus.Subscribe<BackPressSignal>(
      [&](BackPressSignal& s) { order.push_back(s.did_handle ? "lobby skips" : "lobby handles"); });
  BackPressSignal press;
  bus.Fire(press);
  EXPECT_TRUE(press.did_handle);  // the firer sees the handler's write
  EXPECT_THAT(order, ElementsAre("popup closes", "lobby skips"));
}

TEST(SignalBus, HandlerUnsubscribingItselfDuringAFireIsNotCalledAgain) {
  SignalBus bus;
  bus.DeclareSignal<QuitSignal>();
  std::string log;
  // Both handles are declared ahead of the handler, which captures them by reference to end itself
  // and to keep the one it adds.
  Disposable once;
  Disposable late;
  once = bus.Subscribe<QuitSignal>([&](QuitSignal&) {
    log += "once ";
    // The handler goes on using its captures after this call, so the bus has to keep it alive
    // until it returns.
    once.Dispose();
    late = bus.Subscribe<QuitSignal>([&](QuitSignal&) { log += "late "; });
  });
  auto always = bus.Subscribe<QuitSignal>([&](QuitSignal&) { log += "always "; });
  bus.Fire<QuitSignal>();
  EXPECT_EQ(log, "once always ");  // the handler added during the fire waits for the next
  // Now "always" runs before "late", because the late handler joined the end of the list during
  // the first fire.
  bus.Fire<QuitSignal>();
  EXPECT_EQ(log, "once always always late ");
}

TEST(SignalBus, UndeclaredSignalsAreErrorsAndUnheardOnesWarn) {
  testing::EngineLogLines lines;
  SignalBus bus;
  // Caught by hand because the message is checked too: it has to name the signal's full type.
  try {
    bus.Fire<QuitSignal>();
    FAIL();
  } catch (const SignalError& e) {
    EXPECT_THAT(e.what(), HasSubstr("engine::(anonymous namespace)::QuitSignal"));
  }
  EXPECT_THROW((void)bus.Subscribe<QuitSignal>([](QuitSignal&) {}), SignalError);

  bus.DeclareSignal<QuitSignal>();
  // Declaring a type twice on one bus is an error, so each type needs a single place that declares
  // it.
  EXPECT_THROW(bus.DeclareSignal<QuitSignal>(), SignalError);
  // This option silences the warning, which is why the two unheard fires below leave just one
  // line.
  bus.DeclareSignal<SceneSignal>(SignalOptions{.may_have_no_subscriber = true});
  bus.Fire<QuitSignal>();
  bus.Fire(SceneSignal{"Shop"});
  // Matches the whole log, so the refused calls above must have thrown without logging as well.
  EXPECT_THAT(lines.Get(), ElementsAre(HasSubstr("Fired signal 'engine::(anonymous "
                                                 "namespace)::QuitSignal' but it has no "
                                                 "subscribers")));
}

TEST(SignalBus, HandlerThatThrowsIsLoggedAndTheOthersStillRun) {
  testing::EngineLogLines lines;
  SignalBus bus;
  bus.DeclareSignal<QuitSignal>();
  int after = 0;
  // Subscribed ahead of the counting handler, so the count reaches 1 only if delivery carries on
  // past the throw. The exception must not leave Fire either, or the test would fail there.
  auto bad = bus.Subscribe<QuitSignal>([](QuitSignal&) { throw std::runtime_error("broken"); });
  auto good = bus.Subscribe<QuitSignal>([&](QuitSignal&) { ++after; });
  bus.Fire<QuitSignal>();
  EXPECT_EQ(after, 1);
  EXPECT_THAT(lines.Get(), ElementsAre(HasSubstr("threw: broken")));
}

TEST(SignalBus, ChildSeesTheParentsSignalsAndItsHandlersEndWithIt) {
  SignalBus root;
  root.DeclareSignal<SceneSignal>();
  std::vector<std::string> heard;
  auto root_handler =
      root.Subscribe<SceneSignal>([&](SceneSignal& s) { heard.push_back("root " + s.scene); });
  {
    // The block ends the child while the root lives on, so the last fire can show that the child's
    // handler went with it.
    SignalBus child(&root);
    child.DeclareSignal<QuitSignal>();
    // Subscribes to a type declared only on the root. Without the release, the temporary handle
    // would end the subscription at the end of this statement.
    child.Subscribe<SceneSignal>([&](SceneSignal& s) { heard.push_back("child " + s.scene); })
        .Release();  // kept by the child bus alone
    // A signal fired on the child reaches the root's handlers too, and fired on the root it
    // reaches the child's. The root handler comes first both times, as it subscribed first.
    child.Fire(SceneSignal{"Game"});
    root.Fire(SceneSignal{"Lobby"});
    // Declarations are seen downwards only: the child knows the root's types, but the root does
    // not know the child's.
    EXPECT_FALSE(root.IsDeclared<QuitSignal>());
    EXPECT_TRUE(child.IsDeclared<SceneSignal>());
  }
  root.Fire(SceneSignal{"Shop"});
  EXPECT_THAT(heard,
              ElementsAre("root Game", "child Game", "root Lobby", "child Lobby", "root Shop"));
}

TEST(SignalBus, SignalAsAStreamAndFirstMatchingSignalAsATask) {
  SignalBus bus;
  bus.DeclareSignal<SceneSignal>();
  std::vector<std::string> names;
  auto stream = bus.Stream<SceneSignal>()
                    .Where([](const SceneSignal& s) { return s.scene != "Mail"; })
                    .Subscribe([&](const SceneSignal& s) { names.push_back(s.scene); });
  // The task completes with the first signal that passes its own test. "Lobby" passes the stream's
  // filter above but leaves this task pending.
  auto shown = bus.First<SceneSignal>([](const SceneSignal& s) { return s.scene == "Shop"; });
  bus.Fire(SceneSignal{"Mail"});
  bus.Fire(SceneSignal{"Lobby"});
  EXPECT_FALSE(shown.IsDone());
  bus.Fire(SceneSignal{"Shop"});
  ASSERT_TRUE(shown.IsDone());
  EXPECT_EQ(shown.Result().scene, "Shop");
  EXPECT_THAT(names, ElementsAre("Lobby", "Shop"));

  SignalBus root;
  root.DeclareSignal<SceneSignal>();
  // Held by pointer so that it can be destroyed while the root and the pending task remain.
  auto child = std::make_unique<SignalBus>(&root);
  auto pending = child->First<SceneSignal>();
  child.reset();  // the scene's bus goes: its waits end
  EXPECT_TRUE(pending.IsCancelled());
}

// A presenter-like object that handles signals bound by an installer.
struct Router {
  std::vector<std::string> seen;
  void OnScene(SceneSignal& s) { seen.push_back(s.scene); }
  void OnQuit() { seen.push_back("quit"); }
  // Counts constructions across all instances, which tells a shared object from a freshly made
  // one. It is static, so the test sets it to zero before using it.
  static inline int made = 0;
  Router() { ++made; }
};

TEST(SignalBus, ContainerBindsHandlersOnResolvedObjectsWithFilters) {
  Container root;
  root.DeclareSignal<SceneSignal>();
  root.DeclareSignal<QuitSignal>();
  auto scene = root.CreateChild();
  scene->Bind<Router>();
  scene->BindSignal<SceneSignal>()
      .When([](const SceneSignal& s) { return s.scene == "Lobby_Main"; })
      .ToMethod<Router>(&Router::OnScene)
      .FromResolve();
  scene->BindSignal<QuitSignal>().ToMethod<Router>(&Router::OnQuit).FromResolve();
  Router::made = 0;
  int fresh_calls = 0;
  // The handler made with FromNew gets an object of its own, created once and kept: two quits give
  // two calls but only one extra construction.
  scene->BindSignal<QuitSignal>()
      .ToMethod<Router>([&](Router&, QuitSignal&) { ++fresh_calls; })
      .FromNew();
  scene->Start();

  root.Signals().Fire(SceneSignal{"Shop"});
  root.Signals().Fire(SceneSignal{"Lobby_Main"});
  root.Signals().Fire<QuitSignal>();
  root.Signals().Fire<QuitSignal>();
  auto router = scene->Resolve<Router>();
  // "Shop" is missing because the filter rejects it before the method is called. The resolved
  // object is the same one the handlers wrote to.
  EXPECT_THAT(router->seen, ElementsAre("Lobby_Main", "quit", "quit"));
  EXPECT_EQ(fresh_calls, 2);
  EXPECT_EQ(Router::made, 2);  // the resolved single and the one FromNew made

  scene.reset();
  // Capture begins after the scene is gone, so the only line expected is the one from the next
  // fire.
  testing::EngineLogLines lines;
  root.Signals().Fire<QuitSignal>();  // the scene's handlers are gone
  EXPECT_THAT(lines.Get(), ElementsAre(HasSubstr("no subscribers")));
}

}  // namespace
}  // namespace engine
