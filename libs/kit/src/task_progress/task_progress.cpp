/*
 * Shows task progress in a scene of its own and closes it after a delay or a press.
 * ShowTaskProgressSignal runs LoadAndShowChain, which fills the model and then loads the scene.
 * The scene's activation signals call SyncProgress and Show on that model, and the presenter
 * passes the model's streams on to the view. Closing goes through CloseTaskProgressSignal, whether
 * the timer or the close button fires it, and HideCommand deactivates the scene.
 */
#include "kit/task_progress/task_progress.h"

#include <algorithm>
#include <string>

#include "core/signals/scene_signals.h"
#include "engine/task_delays.h"

namespace core::task_progress {

double ProgressFraction(double value, double total) {
  // Written as a negation so that a NaN total also gives 0, along with zero and negative ones.
  // Otherwise 3 of 4 gives 0.75 and 7 of 5 is held at 1.
  if (!(total > 0.0)) return 0.0;
  return std::clamp(value / total, 0.0, 1.0);
}

ExecutionResult FillTaskProgressFromSignalCommand::Execute() {
  model_->SetCurrentProgress(signal.current);
  model_->SetPreviousProgress(signal.previous);
  model_->SetTotalProgress(signal.total);
  model_->SetIconUrl(signal.preview_url);
  model_->SetHeader(signal.header);
  model_->SetCheckmarkShown(signal.show_checkmark);
  return ExecutionResult::Success();
}

ExecutionResult LoadTaskProgressSceneCommand::Execute() {
  controller_->LoadAndActivate(kTaskProgressScene);
  return ExecutionResult::Success();
}

LoadAndShowChain::LoadAndShowChain(std::shared_ptr<FillTaskProgressFromSignalCommand> fill,
                                   std::shared_ptr<LoadTaskProgressSceneCommand> load)
    : CommandChain(fill), fill_(std::move(fill)) {
  // Loading comes after filling, so the model already holds the new values when the scene starts.
  Then(std::shared_ptr<IRunnable>(std::move(load)));
}

void LoadAndShowChain::RunFromSignal(const ShowTaskProgressSignal& signal) {
  // Run takes no argument, so the signal is stored on the command first. Each new signal replaces
  // the former one.
  fill_->signal = signal;
  Run();
}

engine::Task<ExecutionResult> DelayedHideSignalFiringCommand::Execute() {
  // One timer per showing: the newest run replaces a waiting one.
  waiting_.Cancel();
  waiting_ = engine::CancellationSource();
  // The token is kept locally because a later run replaces waiting_ while this one is suspended.
  const engine::CancellationToken token = waiting_.Token();
  co_await engine::Delay(*loop_, engine::Seconds(settings_->show_duration), token);
  // A replaced run ends here without firing, so it cannot close the newer showing early.
  if (token.IsCancelled()) co_return ExecutionResult::Success();
  bus_->Fire(CloseTaskProgressSignal::Instance());
  co_return ExecutionResult::Success();
}

ExecutionResult HideCommand::Execute() {
  controller_->Deactivate(kTaskProgressScene, false);
  return ExecutionResult::Success();
}

void TaskProgressPresenter::Initialize() {
  ITaskProgressView* view = view_.get();
  ITaskProgressReactive* model = model_.get();
  view_->SetDelegate(this);
  disposables_.Add(model_->IconUrlValue().Value().Subscribe(
      [view](const std::string& url) { view->SetIconUrl(url); }));
  disposables_.Add(model_->HeaderValue().Value().Subscribe(
      [view](const std::string& text) { view->SetHeader(text); }));
  // Puts the bar at the previous progress, not the current one, which leaves the distance between
  // them for the animation.
  auto sync = [view, model] {
    view->SetProgress(model->PreviousProgressValue().Get(), model->TotalProgressValue().Get());
  };
  // Sets the starting state at once, without waiting for the first event on the sync stream.
  sync();
  disposables_.Add(model_->SyncProgressStream().Subscribe([sync](const engine::Unit&) { sync(); }));
  // Values are read when the event arrives, so the animation uses what the model holds at that
  // moment.
  disposables_.Add(model_->ShowStream().Subscribe([view, model](const engine::Unit&) {
    view->AnimateProgress(model->PreviousProgressValue().Get(), model->CurrentProgressValue().Get(),
                          model->TotalProgressValue().Get());
  }));
  disposables_.Add(model_->CheckmarkValue().Value().Subscribe(
      [view](bool on) { view->EnableCheckmarkObject(on); }));
}

void TaskProgressPresenter::Dispose() {
  // The view is detached first, so it no longer holds this presenter as its delegate when the
  // subscriptions go.
  view_->SetDelegate(nullptr);
  DisposablePresenter::Dispose();
}

void TaskProgressPresenter::OnClosePressed() {
  signal_bus_->Fire(CloseTaskProgressSignal::Instance());
}

// Holds the model and the chain that opens the scene. TaskProgressInstaller resolves the same
// ITaskProgress, so these bindings have to be reachable from its container.
void TaskProgressWatcherInstaller::InstallBindings(engine::Container& container) {
  container.BindInterfacesTo<TaskProgress, ITaskProgress, ITaskProgressReactive>().AsSingle();
  container.Bind<LoadTaskProgressSceneCommand>().AsSingle();
  container.Bind<FillTaskProgressFromSignalCommand>().AsSingle();
  container.Bind<LoadAndShowChain>().AsSingle();
  container.DeclareSignal<ShowTaskProgressSignal>();
  container.BindSignal<ShowTaskProgressSignal>()
      .ToMethod<LoadAndShowChain>([](LoadAndShowChain& chain, ShowTaskProgressSignal& signal) {
        chain.RunFromSignal(signal);
      })
      .FromResolve();
}

void TaskProgressInstaller::InstallBindings(engine::Container& container) {
  const std::string scene(kTaskProgressScene);
  container.BindInterfacesAndSelfTo<TaskProgressPresenter>().AsSingle();
  // The two signals split the work: ActivateSceneSignal sets the starting position, and
  // SceneActivatedSignal starts the animation.
  container.BindSignal<ActivateSceneSignal>().ToFunction(
      [&container, scene](ActivateSceneSignal& signal) {
        if (signal.SceneName() == scene) container.Resolve<ITaskProgress>()->SyncProgress();
      });
  container.BindSignal<SceneActivatedSignal>().ToFunction(
      [&container, scene](SceneActivatedSignal& signal) {
        if (signal.SceneName() == scene) container.Resolve<ITaskProgress>()->Show();
      });
  container.Bind<DelayedHideSignalFiringCommand>().AsSingle();
  // The closing delay is counted from the scene's activation, not from the moment the progress
  // signal arrived.
  container.BindSignal<SceneActivatedSignal>().ToFunction(
      [&container, scene](SceneActivatedSignal& signal) {
        if (signal.SceneName() == scene) container.Resolve<DelayedHideSignalFiringCommand>()->Run();
      });
  container.Bind<HideCommand>().AsSingle();
  container.DeclareSignal<CloseTaskProgressSignal>();
  container.BindSignal<CloseTaskProgressSignal>()
      .ToMethod<HideCommand>([](HideCommand& command, CloseTaskProgressSignal&) { command.Run(); })
      .FromResolve();
}

}  // namespace core::task_progress
