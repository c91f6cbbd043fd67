/*
 * Registers the login scene as a recipe of two steps: a factory builds the login widget inside its
 * Qt view, then an installer adds the fade and binds that same widget as the accounts feature's
 * view.
 */
#include "root/login_scene.h"

#include <memory>
#include <string>

#include "accounts/installers/login_screen_installer.h"
#include "accounts/ui/login_screen_widget.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_setup_installer.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "root/scene_layers.h"

namespace app::root {

void RegisterLoginScene(engine::SceneRegistry& registry) {
  engine::SceneDescription description;
  description.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    return std::make_unique<QtSceneView>(std::make_unique<accounts::ui::LoginScreenWidget>(tweens));
  };
  description.installers.push_back([](engine::Container& container) {
    InstallFadingScene(container);
    auto& widget = RootWidget<accounts::ui::LoginScreenWidget>(container);
    // NonOwning leaves the widget with the scene's view, so whatever keeps this pointer must not
    // use it once the scene is gone.
    accounts::LoginScreenInstaller(engine::NonOwning<accounts::views::ILoginScreenView>(widget))
        .InstallBindings(container);
  });
  registry.Register(std::string(core::SceneNames::LoginScreen), std::move(description));
}

}  // namespace app::root
