/*
 * A getter picks the observable out of the source when Initialize() runs, and each value it emits
 * calls the Start functor on the runnable. The shared base holds the subscription and its
 * lifetime; the two public runners differ only in the functor they pass, Run() or Execute().
 * Nothing is observed between construction and Initialize(), so values emitted in that time start
 * nothing.
 */
#pragma once
// Runners that start a command whenever an observable of their source fires: RxRunner runs an
// IRunnable, RxCommandRunner executes a plain next::IActionCommand<>. Both subscribe when the
// container starts and end their subscription when it is disposed. Frame loop only.

#include <concepts>
#include <functional>
#include <memory>
#include <utility>

#include "core/commands/command.h"
#include "core/commands/next_commands.h"
#include "engine/disposable.h"
#include "engine/initializable.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/unit.h"

namespace core {

namespace detail {

template <class TRunnable, class TSource, class Start>
class ObservableRunner : public engine::IInitializable, public engine::IDisposable {
 public:
  using ObservableGetter = std::function<engine::Observable<engine::Unit>(TSource&)>;

  ObservableRunner(std::shared_ptr<TRunnable> runnable, std::shared_ptr<TSource> source,
                   ObservableGetter observable_getter)
      : runnable_(std::move(runnable)),
        source_(std::move(source)),
        observable_getter_(std::move(observable_getter)) {}
  ~ObservableRunner() override { subscription_.Dispose(); }

  void Initialize() override {
    // Ends the previous subscription first, so a second Initialize() does not leave two that would
    // each start the command.
    subscription_.Dispose();
    // The callback captures its own shared pointer to the runnable instead of `this`, so it keeps
    // the command alive and never touches the runner.
    subscription_ = observable_getter_(*source_).Subscribe(
        [runnable = runnable_](const engine::Unit&) { Start{}(*runnable); });
  }
  void Dispose() override { subscription_.Dispose(); }

 private:
  std::shared_ptr<TRunnable> runnable_;
  std::shared_ptr<TSource> source_;
  ObservableGetter observable_getter_;
  engine::Disposable subscription_;
};

struct RunRunnable {
  void operator()(IRunnable& runnable) const { runnable.Run(); }
};
struct ExecuteCommand {
  void operator()(next::IActionCommand<>& command) const { command.Execute(); }
};

}  // namespace detail

// The constraint rejects a type without IRunnable at the binding, before the functor's call would
// fail to compile.
template <std::derived_from<IRunnable> TRunnable, class TSource>
class RxRunner final : public detail::ObservableRunner<TRunnable, TSource, detail::RunRunnable> {
 public:
  using detail::ObservableRunner<TRunnable, TSource, detail::RunRunnable>::ObservableRunner;
};

template <std::derived_from<next::IActionCommand<>> TRunnable, class TSource>
class RxCommandRunner final
    : public detail::ObservableRunner<TRunnable, TSource, detail::ExecuteCommand> {
 public:
  using detail::ObservableRunner<TRunnable, TSource, detail::ExecuteCommand>::ObservableRunner;
};

}  // namespace core
