/*
 * Assembles the system-message popup from a widget, a blur layer, a card transform and a popup
 * activity. The root view binds the widget first, and the installer then fetches it from the
 * scene's view to build the animation around it. QueueLauncher is a thin adapter that lets the
 * external sign-in submit its messages to the SystemMessageQueue.
 */
#include "root/system_message_scene.h"

#include <memory>
#include <string>

#include "core/composition/container_extensions.h"
#include "core/composition/resource_locator.h"
#include "core/scenes/default_scene_active_state.h"
#include "core/scenes/popup_activity.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_setup_installer.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "kit/system_message/system_message_installer.h"
#include "kit/system_message/system_message_queue.h"
#include "kit/system_message/system_message_view.h"
#include "kit/ui/blur/blurred_background_widget.h"
#include "kit/ui/system_message/system_message_popup_widget.h"
#include "kit/ui/widgets/card.h"
#include "root/raise_on_show_activity.h"
#include "root/widget_stage.h"
#include "wire/auth/external_auth_commands.h"

namespace app::root {
namespace {

// The sign-in code's way to the popup: straight into its line of requests.
class QueueLauncher final : public core::auth::ISystemMessageLauncher {
 public:
  using Inject = engine::Inject<core::system_message::SystemMessageQueue>;
  // Shares ownership of the queue, so a launcher handed out beyond this scene is not left with a
  // dangling one.
  explicit QueueLauncher(std::shared_ptr<core::system_message::SystemMessageQueue> queue)
      : queue_(std::move(queue)) {}
  void Launch(core::SystemMessageConfigurationSignal request) override {
    queue_->Submit(std::move(request));
  }

 private:
  std::shared_ptr<core::system_message::SystemMessageQueue> queue_;
};

}  // namespace

void RegisterSystemMessageScene(engine::SceneRegistry& registry, double reference_height) {
  engine::SceneDescription description;
  description.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto widget = std::make_unique<kit::ui::SystemMessagePopupWidget>();
    // The binding keeps a bare pointer; the view returned below owns the widget and has to outlive
    // its users.
    scene.GetContainer().BindInstance<core::system_message::ISystemMessageView>(
        engine::NonOwning<core::system_message::ISystemMessageView>(*widget));
    return std::make_unique<QtSceneView>(std::move(widget));
  };
  description.installers.push_back([reference_height](engine::Container& container) {
    auto& scene = *container.Resolve<engine::Scene>();
    auto& view = static_cast<QtSceneView&>(*scene.View());
    auto& widget = static_cast<kit::ui::SystemMessagePopupWidget&>(*view.Widget());
    auto& tweens = *container.Resolve<engine::TweenManager>();

    // The blur widget belongs to the popup's root and lives as long as the view.
    auto* blur = new kit::ui::BlurredBackgroundWidget(tweens, &widget, &widget);
    blur->hide();
    // lower() sends a widget to the bottom of its siblings, so the last one lowered lies lowest:
    // the dim layer goes under the blur. Swapping the two calls would swap the layers.
    blur->lower();
    widget.Dim().lower();
    auto card = std::make_shared<WidgetTransform>(widget.CardWidget(), reference_height);
    // The lambda's copy keeps the transform alive with the widget. The card's home rectangle goes
    // to the same object the popup scales, so layout and animation do not work against each other.
    widget.SetCardPlacer([card](QRect home) { card->SetHome(home); });

    core::PopupActivity::Parts parts;
    parts.scale_target = card;
    parts.canvas_group = std::make_shared<core::SceneViewCanvasGroup>(view);
    parts.blur_back = engine::NonOwning<core::IBlurredBackground>(blur->Background());
    // The activity gets both backgrounds: the blur inside its parts, the dim layer as a separate
    // object.
    auto popup = scene.AddBehaviour<core::ToggleableBlurActivity>(
        tweens, parts, std::make_shared<WidgetObject>(widget.Dim()), container.Signals(),
        scene.Name());
    // The plain popup is what starts hidden; the set-up below gets the raising wrapper, so a later
    // show comes to the front.
    scene.AddBehaviour<core::DefaultSceneActiveState>(popup, false);
    core::InstallSceneSetup(container, {std::make_shared<core::SceneViewCanvas>(view),
                                        std::make_shared<RaiseOnShowActivity>(view, popup),
                                        {}});
    core::system_message::SystemMessageInstaller::InstallBindings(container);
    // The external sign-in shows its code here when its installer is part of the client.
    if (container.TryResolve<core::IResourceAssigner<core::auth::ISystemMessageLauncher>>()) {
      container.Bind<core::auth::ISystemMessageLauncher, QueueLauncher>().AsSingle();
      core::ContainerExtensions::RegisterSingletonResourceProvider<
          core::auth::ISystemMessageLauncher>(container);
    }
  });
  registry.Register(std::string(core::SceneNames::SystemMessage), std::move(description));
}

}  // namespace app::root
