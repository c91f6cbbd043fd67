#pragma once
// Wires one feature scene into the scene flow. Frame loop only.
//
// InstallSceneSetup binds, in the scene's container: its canvas (given the global camera when
// the container starts), its activity, the reports SceneActivatedSignal and
// SceneDeactivatedSignal (one object each, made once with the scene's name and fired again on
// every report), the scene's activate and deactivate commands, handlers of
// ActivateSceneSignal and DeactivateSceneSignal that answer only the signals carrying this
// scene's name, and the scene's cancellation scope (cancelled when the container goes).
//
// Activation renews the scope and shows the scene; deactivation cancels the scope and hides
// it. Both always report Success to the executor; the activity is asked even when the scope
// step raised an error (which then passes on).

#include <functional>
#include <memory>
#include <string>

#include "core/commands/runnable_command.h"
#include "core/scenes/scene_activity.h"
#include "core/scenes/scoped_cancellation_source.h"
#include "core/scenes/stage_elements.h"
#include "core/signals/scene_signals.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"

namespace core {

// The scene's reports of a finished show or hide.
class SceneActivityChangedAction {
 public:
  SceneActivityChangedAction(std::shared_ptr<engine::SignalBus> signal_bus,
                             const std::string& scene_name)
      : signal_bus_(std::move(signal_bus)),
        deactivated_signal_(scene_name),
        activated_signal_(scene_name) {}

  void OnSceneDeactivated() { signal_bus_->Fire(deactivated_signal_); }
  void OnSceneActivated() { signal_bus_->Fire(activated_signal_); }

 private:
  std::shared_ptr<engine::SignalBus> signal_bus_;
  SceneDeactivatedSignal deactivated_signal_;
  SceneActivatedSignal activated_signal_;
};

class ActivateSceneCommand final : public RunnableCommand {
 public:
  ActivateSceneCommand(std::shared_ptr<ISceneActivity> scene_activity,
                       std::function<void()> on_activated,
                       std::shared_ptr<SceneScopeCancellationSource> cancellation_source)
      : scene_activity_(std::move(scene_activity)),
        on_activated_(std::move(on_activated)),
        cancellation_source_(std::move(cancellation_source)) {}

  ExecutionContext GetAllowedContext() const override { return ExecutionContext::Any; }
  ExecutionResult Execute() override;

 private:
  std::shared_ptr<ISceneActivity> scene_activity_;
  std::function<void()> on_activated_;
  std::shared_ptr<SceneScopeCancellationSource> cancellation_source_;
};

class DeactivateSceneCommand final : public RunnableCommand {
 public:
  DeactivateSceneCommand(std::shared_ptr<ISceneActivity> scene_activity,
                         std::function<void()> on_deactivated,
                         std::shared_ptr<SceneScopeCancellationSource> cancellation_source)
      : scene_activity_(std::move(scene_activity)),
        on_deactivated_(std::move(on_deactivated)),
        cancellation_source_(std::move(cancellation_source)) {}

  using IRunnable::Run;
  // Takes `Immediately` from the signal, then runs through the executor.
  void Run(const DeactivateSceneSignal& signal);

  ExecutionContext GetAllowedContext() const override { return ExecutionContext::Any; }
  ExecutionResult Execute() override;

 private:
  std::shared_ptr<ISceneActivity> scene_activity_;
  std::function<void()> on_deactivated_;
  std::shared_ptr<SceneScopeCancellationSource> cancellation_source_;
  bool immediately_ = false;
};

// Gives the scene's canvas the project-wide camera when the scene's container starts.
class CameraAssigner final : public engine::IInitializable {
 public:
  CameraAssigner(std::shared_ptr<ICanvas> canvas, std::shared_ptr<GlobalCamera> camera)
      : canvas_(std::move(canvas)), camera_(std::move(camera)) {}
  void Initialize() override {
    if (canvas_ && camera_) canvas_->SetWorldCamera(*camera_);
  }

 private:
  std::shared_ptr<ICanvas> canvas_;
  std::shared_ptr<GlobalCamera> camera_;
};

struct SceneSetup {
  std::shared_ptr<ICanvas> canvas;
  std::shared_ptr<ISceneActivity> activity;
  // The scene's name; empty: the name of the scene whose container this is.
  std::string scene_name;
};

// Installs the bindings above into a scene's container (before it starts).
void InstallSceneSetup(engine::Container& container, SceneSetup setup);

}  // namespace core
