/*
 * Wires one scene's canvas, activity and switch-on and switch-off commands into its container. An
 * ActivateSceneSignal or DeactivateSceneSignal carrying this scene's name resolves the matching
 * command, which first initializes or disposes of the scene's cancellation source and then
 * switches the activity. The callback handed to SetActivity reports the change through
 * SceneActivityChangedAction.
 */
#include "core/scenes/scene_setup_installer.h"

#include <exception>
#include <stdexcept>

#include "core/commands/command_executor_interface.h"
#include "engine/scene/scene.h"

namespace core {
namespace {

// Runs `step`, then `always` whatever step did; step's error passes on afterwards.
template <class Step, class Always>
void ThenAlways(Step step, Always always) {
  // The error is held rather than handled, so a cancellation source that throws still lets the
  // activity be switched, and the caller still sees the failure.
  std::exception_ptr error;
  try {
    step();
  } catch (...) {
    error = std::current_exception();
  }
  always();
  if (error) std::rethrow_exception(error);
}

}  // namespace

ExecutionResult ActivateSceneCommand::Execute() {
  ThenAlways([this] { cancellation_source_->Initialize(); },
             [this] { scene_activity_->SetActivity(true, on_activated_, false); });
  return ExecutionResult::Success();
}

void DeactivateSceneCommand::Run(const DeactivateSceneSignal& signal) {
  // Stored before the parameterless Run, because Execute takes no argument and reads the flag from
  // the member.
  immediately_ = signal.Immediately();
  Run();
}

ExecutionResult DeactivateSceneCommand::Execute() {
  ThenAlways([this] { cancellation_source_->Dispose(); },
             [this] { scene_activity_->SetActivity(false, on_deactivated_, immediately_); });
  return ExecutionResult::Success();
}

void InstallSceneSetup(engine::Container& container, SceneSetup setup) {
  if (!setup.canvas || !setup.activity) {
    throw std::invalid_argument("A scene set-up needs the scene's canvas and its activity");
  }
  // An explicit name wins; the container's scene is asked only when the set-up gives none, and its
  // absence then throws before anything is bound.
  std::string scene_name = setup.scene_name;
  if (scene_name.empty()) {
    auto scene = container.TryResolve<engine::Scene>();
    if (!scene) throw std::invalid_argument("A scene set-up outside a scene needs a scene name");
    scene_name = scene->Name();
  }

  container.Bind<ICanvas>().FromInstance(setup.canvas);
  container.BindInterfacesTo<CameraAssigner>().FromMethod([](engine::Container& c) {
    return std::make_shared<CameraAssigner>(c.Resolve<ICanvas>(), c.TryResolve<GlobalCamera>());
  });
  container.Bind<ISceneActivity>().FromInstance(setup.activity);
  container.Bind<SceneActivityChangedAction>().FromMethod([scene_name](engine::Container& c) {
    return std::make_shared<SceneActivityChangedAction>(c.Resolve<engine::SignalBus>(), scene_name);
  });
  container.Bind<DeactivateSceneCommand>().FromMethod([](engine::Container& c) {
    auto changed = c.Resolve<SceneActivityChangedAction>();
    auto command = std::make_shared<DeactivateSceneCommand>(
        c.Resolve<ISceneActivity>(), [changed] { changed->OnSceneDeactivated(); },
        c.Resolve<SceneScopeCancellationSource>());
    command->SetExecutor(c.TryResolve<ICommandExecutor>());
    return command;
  });
  container.Bind<ActivateSceneCommand>().FromMethod([](engine::Container& c) {
    auto changed = c.Resolve<SceneActivityChangedAction>();
    auto command = std::make_shared<ActivateSceneCommand>(
        c.Resolve<ISceneActivity>(), [changed] { changed->OnSceneActivated(); },
        c.Resolve<SceneScopeCancellationSource>());
    command->SetExecutor(c.TryResolve<ICommandExecutor>());
    return command;
  });
  // The name filter keeps a scene from answering signals meant for another. The lambda owns its
  // copy of the name, since setup is gone by the time signals arrive.
  container.BindSignal<DeactivateSceneSignal>()
      .When([scene_name](const DeactivateSceneSignal& s) { return s.SceneName() == scene_name; })
      .ToMethod<DeactivateSceneCommand>(
          [](DeactivateSceneCommand& command, DeactivateSceneSignal& s) { command.Run(s); })
      .FromResolve();
  container.BindSignal<ActivateSceneSignal>()
      .When([scene_name](const ActivateSceneSignal& s) { return s.SceneName() == scene_name; })
      .ToMethod<ActivateSceneCommand>(
          [](ActivateSceneCommand& command, ActivateSceneSignal&) { command.Run(); })
      .FromResolve();
  // Bound last although the command methods above resolve it: they do so when they run, not when
  // they are bound.
  container.BindInterfacesAndSelfTo<SceneScopeCancellationSource>();
}

}  // namespace core
