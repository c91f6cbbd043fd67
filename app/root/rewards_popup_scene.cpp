/*
 * Builds the popup's widget, publishes it to the scene's container as the rewards view, then lets
 * the kit's installer bind the rest around it. The root view has to be made before the installers
 * run, since InstallRaisedScene works on the finished view.
 */
#include "root/rewards_popup_scene.h"

#include <memory>
#include <string>

#include "core/scenes/scene_setup_installer.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "kit/rewards_popup/rewards_popup.h"
#include "kit/ui/rewards_popup/rewards_popup_widget.h"
#include "root/scene_layers.h"

namespace app::root {

void RegisterRewardsPopupScene(engine::SceneRegistry& registry) {
  engine::SceneDescription description;
  description.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& container = scene.GetContainer();
    auto widget =
        std::make_unique<kit::ui::RewardsPopupWidget>(*container.Resolve<engine::TweenManager>());
    // Moving the unique_ptr below hands over ownership but leaves the widget at the same address,
    // so this non-owning pointer stays good while the view lives.
    container.BindInstance<core::rewards_popup::IRewardsView>(
        engine::NonOwning<core::rewards_popup::IRewardsView>(*widget));
    return std::make_unique<QtSceneView>(std::move(widget));
  };
  description.installers.push_back([](engine::Container& container) {
    // The popup's own scale-in is its animation: the scene only switches on and off.
    InstallRaisedScene(container);
    core::rewards_popup::RewardInstaller::InstallBindings(container);
  });
  registry.Register(std::string(core::rewards_popup::kRewardsPopupScene), std::move(description));
}

}  // namespace app::root
