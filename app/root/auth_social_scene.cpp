/*
 * Describes the social sign-in popup's scene and registers it under its name. The root view
 * callback creates the widget and binds it as the view interface; the installer callback then
 * builds the canvas and activity over that view and adds the popup's own bindings. The installer
 * reads the scene's view, so the view has to exist before it runs.
 */
#include "root/auth_social_scene.h"

#include <memory>
#include <string>

#include "accounts/auth_social/auth_social_popup.h"
#include "accounts/ui/auth_social_popup_widget.h"
#include "core/scenes/canvas_activity.h"
#include "core/scenes/default_scene_active_state.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_setup_installer.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine_backend/qt_scene_view.h"
#include "root/raise_on_show_activity.h"

namespace app::root {

void RegisterAuthSocialScene(engine::SceneRegistry& registry) {
  engine::SceneDescription description;
  description.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto widget = std::make_unique<accounts::ui::AuthSocialPopupWidget>();
    // The container gets a pointer that does not own the widget; the scene view below owns it.
    // Moving the unique_ptr leaves the widget at the same address, so the binding stays valid
    // while the view lives.
    scene.GetContainer().BindInstance<accounts::views::IAuthSocialView>(
        engine::NonOwning<accounts::views::IAuthSocialView>(*widget));
    return std::make_unique<QtSceneView>(std::move(widget));
  };
  description.installers.push_back([](engine::Container& container) {
    auto& scene = *container.Resolve<engine::Scene>();
    auto& view = *scene.View();
    auto canvas = std::make_shared<core::SceneViewCanvas>(view);
    auto activity = scene.AddBehaviour<core::CanvasActivity>(
        std::vector<std::shared_ptr<core::ICanvas>>{canvas});
    scene.AddBehaviour<core::DefaultSceneActiveState>(activity, false);
    // The scene setup and the raising activity share the canvas and activity made above, so
    // showing and raising act on the same view.
    core::InstallSceneSetup(container,
                            {canvas, std::make_shared<RaiseOnShowActivity>(view, activity), {}});
    accounts::AuthSocialSceneInstaller{}.InstallBindings(container);
  });
  registry.Register(std::string(core::SceneNames::AuthSocial), std::move(description));
}

}  // namespace app::root
