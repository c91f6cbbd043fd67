#include "root/overlay_scenes.h"

#include <memory>
#include <string>
#include <vector>

#include "core/scenes/scene_names.h"
#include "core/scenes/scene_setup_installer.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "kit/overlay_animation/overlay_animation.h"
#include "kit/sound/sound_player.h"
#include "kit/ui/overlay_animation/overlay_animation_widget.h"
#include "root/scene_layers.h"

namespace app::root {
namespace {

using core::overlay_animation::IOverlayAnimator;
using core::overlay_animation::IOverlayIconView;
using core::overlay_animation::MonoObjectPool;
using core::overlay_animation::OverlayAnimator;
using core::overlay_animation::OverlayAnimatorSettings;

// The designer's tuning of the flight: a gentle bend, eased in and out.
OverlayAnimatorSettings FlightSettings() {
  OverlayAnimatorSettings settings;
  settings.path_offset = 0.25;
  settings.movement_curve = engine::Ease::InOutQuad;
  return settings;
}

}  // namespace

void RegisterOverlayScenes(engine::SceneRegistry& registry) {
  engine::SceneDescription description;
  description.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& container = scene.GetContainer();
    auto widget = std::make_unique<kit::ui::OverlayAnimationWidget>();
    kit::ui::OverlayAnimationWidget* layer = widget.get();
    // The pool's handles outlive the layer harmlessly, so the container may dispose it later.
    // Without a sound player (a silent test set-up) the icons fly without the collect sound.
    auto pool =
        std::make_shared<MonoObjectPool<IOverlayIconView>>([layer] { return layer->MakeIcon(); });
    auto animator = std::make_shared<OverlayAnimator>(
        *container.Resolve<engine::TweenManager>(), pool,
        container.TryResolve<core::ISoundPlayer>(), FlightSettings());
    container.BindInstance<MonoObjectPool<IOverlayIconView>>(pool);
    container.BindInstance<IOverlayAnimator>(animator);
    return std::make_unique<QtSceneView>(std::move(widget), LayerInput::kChildrenOnly);
  };
  description.installers.push_back([](engine::Container& container) {
    InstallRaisedScene(container);
    core::overlay_animation::OverlayAnimationInstaller::InstallBindings(container);
  });
  registry.Register(std::string(core::SceneNames::RewardOverlayAnimation), std::move(description));
}

}  // namespace app::root
