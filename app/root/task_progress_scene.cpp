/*
 * Adds the progress watcher's and the quest progress installers to the project-wide bindings and
 * registers one popup scene. The scene's root view builds the widget and binds it under its view
 * interface, and the scene's installer then adds the raised-scene behaviours, the popup's own
 * bindings and the finished scene setup.
 */
#include "root/task_progress_scene.h"

#include <memory>
#include <string>

#include "core/scenes/scene_setup_installer.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "kit/task_progress/quest_progress.h"
#include "kit/task_progress/task_progress.h"
#include "kit/ui/task_progress/task_progress_widget.h"
#include "root/scene_layers.h"

namespace app::root {

void RegisterTaskProgressScene(engine::SceneRegistry& registry, core::StartupOptions& startup) {
  startup.project_installers.push_back([](engine::Container& c) {
    core::task_progress::TaskProgressWatcherInstaller::InstallBindings(c);
    core::task_progress::QuestProgressInstaller::InstallBindings(c);
  });

  engine::SceneDescription description;
  description.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& container = scene.GetContainer();
    auto widget = std::make_unique<kit::ui::TaskProgressWidget>(
        *container.Resolve<engine::TweenManager>(),
        container.Resolve<core::TaskProgressSettings>());
    // Bound before the move below, which leaves `widget` empty. The scene view takes ownership, so
    // the container gets a pointer that does not delete the widget.
    container.BindInstance<core::task_progress::ITaskProgressView>(
        engine::NonOwning<core::task_progress::ITaskProgressView>(*widget));
    return std::make_unique<QtSceneView>(std::move(widget));
  };
  description.installers.push_back([](engine::Container& container) {
    // The setup begun here is handed over last, once the popup's bindings are in.
    core::SceneSetup setup = AddRaisedSceneBehaviours(container);
    core::task_progress::TaskProgressInstaller::InstallBindings(container);
    core::InstallSceneSetup(container, std::move(setup));
  });
  registry.Register(std::string(core::task_progress::kTaskProgressScene), std::move(description));
}

}  // namespace app::root
