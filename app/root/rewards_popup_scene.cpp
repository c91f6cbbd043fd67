#include "root/rewards_popup_scene.h"

#include <memory>
#include <string>

#include "core/scenes/canvas_activity.h"
#include "core/scenes/default_scene_active_state.h"
#include "core/scenes/scene_setup_installer.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "kit/rewards_popup/rewards_popup.h"
#include "kit/ui/rewards_popup/rewards_popup_widget.h"
#include "root/raise_on_show_activity.h"

namespace app::root {

void RegisterRewardsPopupScene(engine::SceneRegistry& registry) {
  engine::SceneDescription description;
  description.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& container = scene.GetContainer();
    auto widget =
        std::make_unique<kit::ui::RewardsPopupWidget>(*container.Resolve<engine::TweenManager>());
    container.BindInstance<core::rewards_popup::IRewardsView>(
        engine::NonOwning<core::rewards_popup::IRewardsView>(*widget));
    return std::make_unique<QtSceneView>(std::move(widget));
  };
  description.installers.push_back([](engine::Container& container) {
    auto& scene = *container.Resolve<engine::Scene>();
    auto& view = *scene.View();
    auto canvas = std::make_shared<core::SceneViewCanvas>(view);
    // The popup's own scale-in is its animation: the scene only switches on and off.
    auto activity = scene.AddBehaviour<core::CanvasActivity>(
        std::vector<std::shared_ptr<core::ICanvas>>{canvas});
    scene.AddBehaviour<core::DefaultSceneActiveState>(activity, false);
    core::InstallSceneSetup(container,
                            {canvas, std::make_shared<RaiseOnShowActivity>(view, activity), {}});
    core::rewards_popup::RewardInstaller::InstallBindings(container);
  });
  registry.Register(std::string(core::rewards_popup::kRewardsPopupScene), std::move(description));
}

}  // namespace app::root
