/*
 * Carries a progress report from a signal to a popup that may not be loaded yet. The signal's data
 * is copied into a project-wide model before the scene is requested, so a presenter created later
 * finds the content waiting there. The model mixes two kinds of output: reactive values, which
 * keep their latest content, and two event streams, which keep nothing and reach only those
 * already subscribed. Hiding works on the scene alone and leaves the model filled until the next
 * report overwrites it.
 */
#pragma once
// The task-progress popup ("TaskProgress_Popup"): a mission's text and icon with a bar and a
// "current/total" counter that count up from the previous value, hiding by itself after the
// designer's time or on its close button. Frame loop only.
//
// Project-wide (TaskProgressWatcherInstaller): the model, ShowTaskProgressSignal → fill the
// model, then LoadAndActivate the popup. In the popup's scene (TaskProgressInstaller): the
// presenter; the activation request puts the bar and counter at previous/total, the end of
// the activation animates them to current/total and starts the hide timer; the timer or the
// close button fires CloseTaskProgressSignal, which hides the popup (it stays loaded).
//
// One hide timer per showing: a new showing restarts it, so an earlier showing's timer never
// cuts a later one short. A total of 0 (or less) draws an empty bar, never a division by zero.

#include <memory>
#include <string>

#include "core/commands/async_command.h"
#include "core/commands/command_chain.h"
#include "core/commands/runnable_command.h"
#include "core/presenters/disposable_presenter.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/startup/game_settings.h"
#include "engine/cancellation.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/initializable.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"
#include "engine/reactive/unit.h"
#include "kit/task_progress/task_progress_view.h"

namespace core::task_progress {

// Refers to a string literal, so the view stays valid for the whole run.
inline constexpr std::string_view kTaskProgressScene = "TaskProgress_Popup";

// One progress report, owning copies of its texts, so it does not depend on the sender's strings.
struct ShowTaskProgressSignal {
  std::string header;
  int total = 0;
  int previous = 0;
  int current = 0;
  std::string preview_url;
  bool show_checkmark = false;

  // Declaring the other constructor removes the implicit default one, which is needed because
  // FillTaskProgressFromSignalCommand holds a signal before any has arrived.
  ShowTaskProgressSignal() = default;
  // The numbers go in as previous, current, total, although the fields are declared with total
  // first. For a step from 2 to 3 out of 5 pass 2, 3, 5; all three are int, so the compiler
  // accepts a swapped order silently.
  ShowTaskProgressSignal(std::string header, int previous, int current, int total,
                         std::string preview_url, bool show_checkmark)
      : header(std::move(header)),
        total(total),
        previous(previous),
        current(current),
        preview_url(std::move(preview_url)),
        show_checkmark(show_checkmark) {}
};

// Carries no data, so one shared object can serve every firing; it is created on the first call of
// Instance().
struct CloseTaskProgressSignal {
  static CloseTaskProgressSignal& Instance() {
    static CloseTaskProgressSignal instance;
    return instance;
  }
};

// The writing side. Icon address, header and checkmark have setters only; their values are read
// through ITaskProgressReactive.
class ITaskProgress {
 public:
  virtual ~ITaskProgress() = default;
  virtual int PreviousProgress() const = 0;
  virtual void SetPreviousProgress(int value) = 0;
  virtual int CurrentProgress() const = 0;
  virtual void SetCurrentProgress(int value) = 0;
  virtual int TotalProgress() const = 0;
  virtual void SetTotalProgress(int value) = 0;
  virtual void SetIconUrl(std::string value) = 0;
  virtual void SetHeader(std::string value) = 0;
  virtual void SetCheckmarkShown(bool value) = 0;
  // An event, not a state: each call is emitted, even when no value has changed since the last
  // one. That lets the same progress be shown twice, which setters alone could not announce.
  virtual void Show() = 0;
  virtual void SyncProgress() = 0;
};

class ITaskProgressReactive {
 public:
  virtual ~ITaskProgressReactive() = default;
  virtual const engine::IReadOnlyReactiveProperty<int>& PreviousProgressValue() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<int>& CurrentProgressValue() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<int>& TotalProgressValue() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<std::string>& IconUrlValue() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<std::string>& HeaderValue() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<bool>& CheckmarkValue() const = 0;
  // Subscribe before the event is raised; unlike the values above, a stream has no current item to
  // give to a late subscriber.
  virtual engine::Observable<engine::Unit> ShowStream() const = 0;
  virtual engine::Observable<engine::Unit> SyncProgressStream() const = 0;
};

// Must be bound as one instance for both interfaces, and must outlive the popup's scene, because
// it is filled before that scene is loaded.
class TaskProgress final : public ITaskProgress, public ITaskProgressReactive {
 public:
  int PreviousProgress() const override { return previous_.Get(); }
  // Stores the number as given, as the other two progress setters do: there is no clamping and no
  // check against the total. A current value of 6 with a total of 5, or a total of 0, reaches
  // subscribers unchanged, so code that draws a fraction has to handle both.
  void SetPreviousProgress(int value) override { previous_.Set(value); }
  int CurrentProgress() const override { return current_.Get(); }
  void SetCurrentProgress(int value) override { current_.Set(value); }
  int TotalProgress() const override { return total_.Get(); }
  void SetTotalProgress(int value) override { total_.Set(value); }
  void SetIconUrl(std::string value) override { icon_url_.Set(std::move(value)); }
  void SetHeader(std::string value) override { header_.Set(std::move(value)); }
  void SetCheckmarkShown(bool value) override { checkmark_.Set(value); }
  void Show() override { show_.OnNext(engine::Unit{}); }
  void SyncProgress() override { sync_.OnNext(engine::Unit{}); }

  const engine::IReadOnlyReactiveProperty<int>& PreviousProgressValue() const override {
    return previous_;
  }
  const engine::IReadOnlyReactiveProperty<int>& CurrentProgressValue() const override {
    return current_;
  }
  const engine::IReadOnlyReactiveProperty<int>& TotalProgressValue() const override {
    return total_;
  }
  const engine::IReadOnlyReactiveProperty<std::string>& IconUrlValue() const override {
    return icon_url_;
  }
  const engine::IReadOnlyReactiveProperty<std::string>& HeaderValue() const override {
    return header_;
  }
  const engine::IReadOnlyReactiveProperty<bool>& CheckmarkValue() const override {
    return checkmark_;
  }
  // Gives out only the side to subscribe to, so events can be raised through Show() and not by a
  // subscriber.
  engine::Observable<engine::Unit> ShowStream() const override { return show_.AsObservable(); }
  engine::Observable<engine::Unit> SyncProgressStream() const override {
    return sync_.AsObservable();
  }

 private:
  // Until the first report all three numbers are 0, so anything bound that early meets a total of
  // 0 and must not divide by it.
  engine::ReactiveProperty<int> previous_{0};
  engine::ReactiveProperty<int> current_{0};
  engine::ReactiveProperty<int> total_{0};
  engine::ReactiveProperty<std::string> icon_url_;
  engine::ReactiveProperty<std::string> header_;
  engine::ReactiveProperty<bool> checkmark_{false};
  engine::Subject<engine::Unit> show_;
  engine::Subject<engine::Unit> sync_;
};

// Execute() has no parameters, so its input travels in the public field `signal`, which has to be
// assigned before the run.
class FillTaskProgressFromSignalCommand final : public RunnableCommand {
 public:
  using Inject = engine::Inject<ITaskProgress>;
  explicit FillTaskProgressFromSignalCommand(std::shared_ptr<ITaskProgress> model)
      : model_(std::move(model)) {}
  // Keeps its content after a run; executing again without a new assignment would work from the
  // previous report.
  ShowTaskProgressSignal signal;
  ExecutionResult Execute() override;
  ExecutionContext GetAllowedContext() const override { return ExecutionContext::Any; }

 private:
  std::shared_ptr<ITaskProgress> model_;
};

// Knows nothing of the report, only the scene controller, so the model must already be filled when
// this runs; otherwise the popup could appear with the content of the last mission.
class LoadTaskProgressSceneCommand final : public RunnableCommand {
 public:
  using Inject = engine::Inject<SceneTransitionController>;
  explicit LoadTaskProgressSceneCommand(std::shared_ptr<SceneTransitionController> controller)
      : controller_(std::move(controller)) {}
  ExecutionResult Execute() override;
  ExecutionContext GetAllowedContext() const override { return ExecutionContext::Any; }

 private:
  std::shared_ptr<SceneTransitionController> controller_;
};

// The order of the two steps matters: fill first, load second, since the scene reads the model as
// soon as its presenter binds.
class LoadAndShowChain final : public CommandChain {
 public:
  using Inject = engine::Inject<FillTaskProgressFromSignalCommand, LoadTaskProgressSceneCommand>;
  LoadAndShowChain(std::shared_ptr<FillTaskProgressFromSignalCommand> fill,
                   std::shared_ptr<LoadTaskProgressSceneCommand> load);
  // The entry point for a report. A run started without it has no fresh signal for the fill step.
  void RunFromSignal(const ShowTaskProgressSignal& signal);

 private:
  // Kept under its concrete type because `signal` is declared there.
  std::shared_ptr<FillTaskProgressFromSignalCommand> fill_;
};

// Waits the show time of scaled game time, then fires CloseTaskProgressSignal. A new run
// replaces a waiting one (the old wait ends without firing).
class DelayedHideSignalFiringCommand final : public RunnableAsyncCommand {
 public:
  using Inject = engine::Inject<engine::FrameLoop, TaskProgressSettings, engine::SignalBus>;
  DelayedHideSignalFiringCommand(std::shared_ptr<engine::FrameLoop> loop,
                                 std::shared_ptr<TaskProgressSettings> settings,
                                 std::shared_ptr<engine::SignalBus> bus)
      : loop_(std::move(loop)), settings_(std::move(settings)), bus_(std::move(bus)) {}
  // Ends in one of two ways: the wait runs out and the close signal is fired, or a newer run
  // cancels it and nothing is fired. With a show time of 3 seconds, a showing at 0 and another at
  // 2 give a single close at 5, not one at 3 that would cut the second short. As the time is
  // scaled, slowing the game lengthens the wait.
  engine::Task<ExecutionResult> Execute() override;
  ExecutionContext GetAllowedContext() const override { return ExecutionContext::Any; }

 private:
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<TaskProgressSettings> settings_;
  std::shared_ptr<engine::SignalBus> bus_;
  // Belongs to the command object and links one run to the next, so successive runs must use the
  // same instance; two instances could not cancel each other's waits.
  engine::CancellationSource waiting_;
};

// Has no access to the model, so the last mission's content remains in it while the popup is
// hidden.
class HideCommand final : public RunnableCommand {
 public:
  using Inject = engine::Inject<SceneTransitionController>;
  explicit HideCommand(std::shared_ptr<SceneTransitionController> controller)
      : controller_(std::move(controller)) {}
  ExecutionResult Execute() override;
  ExecutionContext GetAllowedContext() const override { return ExecutionContext::Any; }

 private:
  std::shared_ptr<SceneTransitionController> controller_;
};

// Receives only the reactive face of the model, so it can follow the progress but not change it.
// It also serves as the view's delegate, which brings presses back to the same object that feeds
// the view.
class TaskProgressPresenter final : public DisposablePresenter,
                                    public engine::IInitializable,
                                    public ITaskProgressViewDelegate {
 public:
  using Inject = engine::Inject<ITaskProgressReactive, ITaskProgressView, engine::SignalBus>;
  // The bus goes to the base class, which is why no member for it appears here.
  TaskProgressPresenter(std::shared_ptr<ITaskProgressReactive> model,
                        std::shared_ptr<ITaskProgressView> view,
                        std::shared_ptr<engine::SignalBus> bus)
      : DisposablePresenter(std::move(bus)), model_(std::move(model)), view_(std::move(view)) {}
  // By this point the chain has already filled the model, so the first showing depends on the
  // values held now and not only on later changes.
  void Initialize() override;
  void Dispose() override;
  // The press goes out as a signal instead of a direct call to the controller, so button and timer
  // share one way of hiding.
  void OnClosePressed() override;

 private:
  std::shared_ptr<ITaskProgressReactive> model_;
  std::shared_ptr<ITaskProgressView> view_;
};

// Has to be in place before the first report is fired and before the popup's scene is set up,
// because the scene's presenter takes its model from here.
struct TaskProgressWatcherInstaller {
  static void InstallBindings(engine::Container& container);
};

// The scene's root view binds ITaskProgressView before this runs.
struct TaskProgressInstaller {
  // Relies on the project-wide model; binding a second one in the scene would leave the presenter
  // watching an object that the fill command never writes.
  static void InstallBindings(engine::Container& container);
};

}  // namespace core::task_progress
