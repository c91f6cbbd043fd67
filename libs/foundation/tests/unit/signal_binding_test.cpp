/*
 * Checks the helpers that bind a signal to a handler under a filter: a scene name, a flag for
 * signals already handled, or a condition given by the caller. It also covers a binding with one
 * handler of its own and a runner driven by an observable. Each test makes its bindings, calls
 * Start on the container, fires signals or source events and then reads what the receiving object
 * recorded.
 */
#include "core/utils/signal_binding.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/commands/command.h"
#include "engine/reactive/subject.h"

namespace core::utils {
namespace {

// The scene helpers are given only the signal type, so the spelling of this member matters to
// them.
struct SceneShownSignal {
  std::string SceneName;
};
struct BackPressSignal {
  bool DidHandle = false;
};

struct Handler {
  void OnShown() { calls.push_back("shown"); }
  void OnSignal(SceneShownSignal& s) { calls.push_back("signal:" + s.SceneName); }
  // Hands out the action to run instead of doing the work itself; with action_set false the
  // returned function is empty.
  std::function<void()> Action() {
    return action_set ? std::function<void()>([this] { calls.push_back("action"); }) : nullptr;
  }
  std::vector<std::string> calls;
  bool action_set = true;
};

class SignalBindingTest : public ::testing::Test {
 protected:
  void SetUp() override { container_.BindInstance(handler_); }
  std::vector<std::string>& Calls() { return handler_->calls; }

  engine::Container container_;
  // Shared with the container, so the calls made on the resolved handler show up in the list the
  // tests read.
  std::shared_ptr<Handler> handler_ = std::make_shared<Handler>();
};

TEST_F(SignalBindingTest, SceneBindingsRunOnlyForTheirScene) {
  auto binding = DeclareAndBind<SceneShownSignal>(container_);
  ToMethodWithSceneName<Handler, SceneShownSignal>(binding, &Handler::OnShown, "Lobby_Main")
      .FromResolve();
  // The signal is declared once, by DeclareAndBind above; further bindings to it start from
  // BindSignal.
  ToMethodWithSceneName<Handler, SceneShownSignal>(
      container_.BindSignal<SceneShownSignal>(),
      [](Handler& h, SceneShownSignal& s) { h.OnSignal(s); }, "Lobby_Main")
      .FromResolve();
  ToMethodWithSceneName<Handler, SceneShownSignal>(container_.BindSignal<SceneShownSignal>(),
                                                   &Handler::Action, "Shop")
      .FromResolve();
  container_.Start();

  SceneShownSignal shop{"Shop"};
  SceneShownSignal lobby{"Lobby_Main"};
  // Differs from the bound name only in case and must reach no handler, as scene names are
  // compared exactly. Of the three signals, Shop gives "action" and Lobby_Main gives "shown" and
  // then "signal:Lobby_Main", in binding order.
  SceneShownSignal lower{"lobby_main"};
  container_.Signals().Fire(shop);
  container_.Signals().Fire(lobby);
  container_.Signals().Fire(lower);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"action", "shown", "signal:Lobby_Main"}));

  handler_->action_set = false;  // a getter that gives no action runs nothing
  container_.Signals().Fire(shop);
  EXPECT_EQ(Calls().size(), 3u);
}

TEST_F(SignalBindingTest, BackKeyBindingSkipsHandledSignalsAndConditionsFilter) {
  auto binding = DeclareAndBind<BackPressSignal>(container_);
  ToMethodWhenNotHandled<Handler, BackPressSignal>(binding, [](Handler& h) {
    h.calls.push_back("back");
  }).FromResolve();
  // The opposite filter to the binding above. If that one set DidHandle on the fresh signal, this
  // one would run for it too and the list would have a third entry.
  ToMethodOnCondition<Handler, BackPressSignal>(
      container_.BindSignal<BackPressSignal>(),
      [](const BackPressSignal& s) { return s.DidHandle; },
      [](Handler& h) { h.calls.push_back("handled"); })
      .FromResolve();
  container_.Start();

  BackPressSignal fresh;
  container_.Signals().Fire(fresh);
  EXPECT_FALSE(fresh.DidHandle);  // the binding does not mark it handled
  BackPressSignal handled{true};
  container_.Signals().Fire(handled);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"back", "handled"}));
}

TEST_F(SignalBindingTest, FromNewSingleMakesOneHandler) {
  struct Counter {
    void Count() { ++count; }
    int count = 0;
  };
  // Shared ownership, because the binding keeps the lambda and with it a copy of this pointer.
  auto counter = std::make_shared<std::vector<Counter*>>();
  auto binding = DeclareAndBind<BackPressSignal>(container_);
  FromNewSingle<Counter, BackPressSignal>(
      binding.ToMethod<Counter>([counter](Counter& c, BackPressSignal&) {
        // Adds an address only when it differs from the last one. One entry and a count of 2 mean
        // that both signals reached the same object; a handler made for each signal would start
        // again from zero.
        if (counter->empty() || counter->back() != &c) counter->push_back(&c);
        c.Count();
      }));
  container_.Start();
  BackPressSignal signal;
  container_.Signals().Fire(signal);
  container_.Signals().Fire(signal);
  ASSERT_EQ(counter->size(), 1u);
  EXPECT_EQ(counter->front()->count, 2);
}

// Leaves the run callback uncalled, so the test also shows that a second event starts a run
// without waiting for the first to report its end.
struct CountingRunnable final : IRunnable {
  int runs = 0;

 protected:
  void DoRun(RunCallback) override { ++runs; }
};
struct Source {
  engine::Subject<engine::Unit> fired;
};

TEST_F(SignalBindingTest, RxRunnerRunsUntilTheContainerIsDisposed) {
  auto runnable = std::make_shared<CountingRunnable>();
  auto source = std::make_shared<Source>();
  container_.BindInstance(runnable);
  container_.BindInstance(source);
  BindRxRunner<CountingRunnable, Source>(container_,
                                         [](Source& s) { return s.fired.AsObservable(); });
  container_.Start();
  source->fired.OnNext({});
  source->fired.OnNext({});
  EXPECT_EQ(runnable->runs, 2);
  // The test holds the source as well, so it outlives the bindings. Only the end of the
  // subscription keeps the third event from reaching the runnable.
  container_.Dispose();
  source->fired.OnNext({});
  EXPECT_EQ(runnable->runs, 2);
}

}  // namespace
}  // namespace core::utils
