/*
 * Builds the behaviours that show and hide a scene from its view, and hands them on as a scene
 * set-up. Both variants register a DefaultSceneActiveState with false, which starts the scene
 * hidden, and both need the scene's view to exist already.
 */
#include "root/scene_layers.h"

#include <memory>
#include <vector>

#include "core/scenes/canvas_activity.h"
#include "core/scenes/default_scene_active_state.h"
#include "core/scenes/fade_out_activity.h"
#include "engine/tween/tween_manager.h"
#include "root/raise_on_show_activity.h"

namespace app::root {

void InstallFadingScene(engine::Container& container) {
  auto& scene = *container.Resolve<engine::Scene>();
  engine::ISceneView& view = *scene.View();
  // One fade object serves both the default state and the set-up, so the initial hiding and later
  // activations act on the same state.
  auto fade = scene.AddBehaviour<core::FadeOutActivity>(
      *container.Resolve<engine::TweenManager>(),
      std::vector<std::shared_ptr<core::ICanvas>>{std::make_shared<core::SceneViewCanvas>(view)},
      std::make_shared<core::SceneViewCanvasGroup>(view));
  scene.AddBehaviour<core::DefaultSceneActiveState>(fade, false);
  core::InstallSceneSetup(container, {std::make_shared<core::SceneViewCanvas>(view), fade, {}});
}

core::SceneSetup AddRaisedSceneBehaviours(engine::Container& container) {
  auto& scene = *container.Resolve<engine::Scene>();
  auto& view = *scene.View();
  auto canvas = std::make_shared<core::SceneViewCanvas>(view);
  auto activity =
      scene.AddBehaviour<core::CanvasActivity>(std::vector<std::shared_ptr<core::ICanvas>>{canvas});
  scene.AddBehaviour<core::DefaultSceneActiveState>(activity, false);
  // The wrapper goes into the set-up alone; the default state above keeps the plain activity,
  // because starting hidden needs no raise.
  return {canvas, std::make_shared<RaiseOnShowActivity>(view, activity), {}};
}

void InstallRaisedScene(engine::Container& container) {
  core::InstallSceneSetup(container, AddRaisedSceneBehaviours(container));
}

}  // namespace app::root
