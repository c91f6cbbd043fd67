/*
 * Describes three scenes in the same two stages: a root_view factory that wraps a new widget in a
 * QtSceneView, and installers that work on that finished view. The first installer decides how the
 * scene shows and hides, the second binds the widget as the feature's view and then the feature
 * itself. The widget belongs to the scene's view; the container holds a non-owning pointer to it.
 */
#include "root/rewards_scenes.h"

#include <memory>
#include <string>

#include "core/scenes/scene_names.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "rewards/free_rewards/free_rewards_popup.h"
#include "rewards/missions/change_mission.h"
#include "rewards/missions/daily_missions_installer.h"
#include "rewards/ui/change_mission_widget.h"
#include "rewards/ui/daily_missions_widget.h"
#include "rewards/ui/free_rewards_popup_widget.h"
#include "root/scene_layers.h"

namespace app::root {

void RegisterRewardsScenes(engine::SceneRegistry& registry) {
  engine::SceneDescription missions;
  missions.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    // Over the lobby's background and under its top bar, which takes the presses beside the
    // screen's own parts.
    return std::make_unique<QtSceneView>(std::make_unique<rewards::ui::DailyMissionsWidget>(tweens),
                                         LayerInput::kChildrenOnly);
  };
  missions.installers.push_back(&InstallFadingScene);
  // RootWidget casts without a check, so its type has to be the widget class that this scene's
  // root_view creates; change the two together.
  missions.installers.push_back([](engine::Container& c) {
    c.Bind<rewards::views::IDailyMissionsView>().FromInstance(
        engine::NonOwning(RootWidget<rewards::ui::DailyMissionsWidget>(c)));
    rewards::DailyMissionsInstaller::InstallBindings(c);
  });
  registry.Register(std::string(core::SceneNames::DailyMissions), std::move(missions));

  engine::SceneDescription change;
  // This widget takes no TweenManager, so the factory leaves its scene unused.
  change.root_view = [](engine::Scene&) -> std::unique_ptr<engine::ISceneView> {
    return std::make_unique<QtSceneView>(std::make_unique<rewards::ui::ChangeMissionWidget>());
  };
  // Raised rather than faded: showing it puts its layer above the missions screen, whichever of
  // the two was loaded first.
  change.installers.push_back(&InstallRaisedScene);
  change.installers.push_back([](engine::Container& c) {
    c.Bind<rewards::views::IChangeMissionView>().FromInstance(
        engine::NonOwning(RootWidget<rewards::ui::ChangeMissionWidget>(c)));
    rewards::ChangeMissionInstaller::InstallBindings(c);
  });
  registry.Register(std::string(core::SceneNames::PopupChangeMission), std::move(change));

  engine::SceneDescription free_rewards;
  free_rewards.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    return std::make_unique<QtSceneView>(
        std::make_unique<rewards::ui::FreeRewardsPopupWidget>(tweens));
  };
  free_rewards.installers.push_back(&InstallRaisedScene);
  // The view is bound ahead of the feature's installer, so it is already there for whatever that
  // installer creates.
  free_rewards.installers.push_back([](engine::Container& c) {
    c.Bind<rewards::views::IFreeRewardsPopupView>().FromInstance(
        engine::NonOwning(RootWidget<rewards::ui::FreeRewardsPopupWidget>(c)));
    rewards::FreeRewardsPopupInstaller::InstallBindings(c);
  });
  registry.Register(std::string(core::SceneNames::Popup_FreeRewards), std::move(free_rewards));
}

}  // namespace app::root
