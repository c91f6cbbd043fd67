#include "root/login_scene.h"

#include <memory>
#include <string>

#include "accounts/installers/login_screen_installer.h"
#include "accounts/ui/login_screen_widget.h"
#include "core/scenes/default_scene_active_state.h"
#include "core/scenes/fade_out_activity.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_setup_installer.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"

namespace app::root {

void RegisterLoginScene(engine::SceneRegistry& registry) {
  engine::SceneDescription description;
  description.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    return std::make_unique<QtSceneView>(std::make_unique<accounts::ui::LoginScreenWidget>(tweens));
  };
  description.installers.push_back([](engine::Container& container) {
    auto& scene = *container.Resolve<engine::Scene>();
    auto& view = static_cast<QtSceneView&>(*scene.View());
    auto fade = scene.AddBehaviour<core::FadeOutActivity>(
        *container.Resolve<engine::TweenManager>(),
        std::vector<std::shared_ptr<core::ICanvas>>{std::make_shared<core::SceneViewCanvas>(view)},
        std::make_shared<core::SceneViewCanvasGroup>(view));
    // Loaded hidden: the activation fades it in.
    scene.AddBehaviour<core::DefaultSceneActiveState>(fade, false);
    core::InstallSceneSetup(container, {std::make_shared<core::SceneViewCanvas>(view), fade, {}});
    // The widget lives as long as the scene's view, which outlives the scene's container.
    auto* widget = static_cast<accounts::ui::LoginScreenWidget*>(view.Widget());
    accounts::LoginScreenInstaller(
        std::shared_ptr<accounts::views::ILoginScreenView>(widget, [](auto*) {}))
        .InstallBindings(container);
  });
  registry.Register(std::string(core::SceneNames::LoginScreen), std::move(description));
}

}  // namespace app::root
