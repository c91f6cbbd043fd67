// Presenters' signal subscriptions, observable runners, and the context setter that follows
// scene activation.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/execution/scene_context_signals.h"
#include "core/execution/scene_dependant_execution_context_setter.h"
#include "core/presenters/disposable_presenter.h"
#include "core/presenters/rx_runner.h"
#include "engine/reactive/subject.h"

namespace core {
namespace {

struct CoinsChangedSignal {
  int coins = 0;
};

// Subscribes twice to one signal, once with a handler that takes the signal and once with a
// handler that takes nothing. The explicit std::function types select the SubscribeToSignal
// overload.
class BalancePresenter final : public DisposablePresenter {
 public:
  using DisposablePresenter::DisposablePresenter;
  std::vector<int> shown;
  int pings = 0;
  void Bind() {
    SubscribeToSignal<CoinsChangedSignal>(std::function<void(CoinsChangedSignal&)>(
        [this](CoinsChangedSignal& s) { shown.push_back(s.coins); }));
    SubscribeToSignal<CoinsChangedSignal>(std::function<void()>([this] { ++pings; }));
  }
};

// Bind is called again after Dispose on the same presenter. Of the signals 10, 20 and 30, the
// second falls between the two, so shown holds 10 and 30 and pings is 2. A count of 3 would mean
// that an old subscription had survived.
TEST(DisposablePresenterTest, DisposeEndsEarlierSubscriptionsAndAllowsNewOnes) {
  auto bus = std::make_shared<engine::SignalBus>();
  // The signal carrying 20 is fired while nobody listens, which this option permits.
  bus->DeclareSignal<CoinsChangedSignal>({.may_have_no_subscriber = true});
  BalancePresenter presenter(bus);
  presenter.Bind();
  bus->Fire(CoinsChangedSignal{10});
  presenter.Dispose();
  bus->Fire(CoinsChangedSignal{20});
  presenter.Bind();
  bus->Fire(CoinsChangedSignal{30});
  EXPECT_EQ(presenter.shown, (std::vector<int>{10, 30}));
  EXPECT_EQ(presenter.pings, 2);
}

// Counts the runs and leaves the callback uncalled, so the runner has to start the second run
// without a report from the first.
class CountingRunnable final : public IRunnable {
 public:
  int runs = 0;

 protected:
  void DoRun(RunCallback) override { ++runs; }
};

struct Source {
  engine::Subject<engine::Unit> ticks;
};

// Four values are sent: one before Initialize, two while the runner is active and one after
// Dispose. The middle two cause runs; the first is not made up for later.
TEST(RxRunnerTest, RunsOnEveryValueFromInitializeToDispose) {
  auto runnable = std::make_shared<CountingRunnable>();
  auto source = std::make_shared<Source>();
  // The selector tells the runner which stream of the source to follow.
  RxRunner<CountingRunnable, Source> runner(runnable, source,
                                            [](Source& s) { return s.ticks.AsObservable(); });
  source->ticks.OnNext({});
  runner.Initialize();
  source->ticks.OnNext({});
  source->ticks.OnNext({});
  runner.Dispose();
  source->ticks.OnNext({});
  EXPECT_EQ(runnable->runs, 2);
}

TEST(SceneContextSetterTest, ScenesMoveTheirContextsAndUnlistedScenesChangeNothing) {
  auto bus = std::make_shared<engine::SignalBus>();
  bus->DeclareSignal<ActivateContextForSceneSignal>();
  bus->DeclareSignal<DeactivateContextForSceneSignal>();
  auto guard = std::make_shared<ExecutionGuard>();
  SceneDependantExecutionContextSetter setter(bus, guard);
  setter.Initialize();
  bus->Fire(ActivateContextForSceneSignal("Lobby_Main"));
  bus->Fire(ActivateContextForSceneSignal("Shop"));
  bus->Fire(ActivateContextForSceneSignal("Unknown Scene"));
  bus->Fire(ActivateContextForSceneSignal("shop"));  // names are exact
  // Contexts are listed in the order they were activated, and neither "Unknown Scene" nor "shop"
  // has added an entry.
  EXPECT_EQ(guard->ContextToString(), "Lobby, Shop");
  bus->Fire(DeactivateContextForSceneSignal("Unknown Scene"));
  bus->Fire(DeactivateContextForSceneSignal("Shop"));
  // With Shop gone, the context activated before it is on top again.
  EXPECT_EQ(guard->TopContext(), ExecutionContext::Lobby);
  // The two search scenes share one context: deactivating either removes it.
  bus->Fire(ActivateContextForSceneSignal("Search Opponents"));
  // The context is not counted: two activations are undone by a single deactivation.
  bus->Fire(ActivateContextForSceneSignal("Search Opponents Private"));
  bus->Fire(DeactivateContextForSceneSignal("Search Opponents Private"));
  EXPECT_FALSE(guard->IsActive(ExecutionContext::GameSearch));
  // After Dispose the setter no longer reacts, so the Mail signal leaves the guard as it was.
  setter.Dispose();
  bus->Fire(ActivateContextForSceneSignal("Mail"));
  EXPECT_FALSE(guard->IsActive(ExecutionContext::Mail));
}

}  // namespace
}  // namespace core
