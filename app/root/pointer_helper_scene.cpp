/*
 * Builds the hint widget and its target locator, which need each other. The widget is constructed
 * with an empty shared holder, the holder then receives a locator anchored to the widget, and the
 * widget's view is bound in the scene's container.
 */
#include "root/pointer_helper_scene.h"

#include "engine/container.h"
#include "engine/tween/tween_manager.h"
#include "kit/pointer_hint/pointer_helper_view_interface.h"
#include "kit/ui/pointer_hint/widget_tag_locator.h"

namespace app::root {

std::unique_ptr<kit::ui::PointerHelperWidget> MakePointerHelperSceneWidget(
    engine::Scene& scene, core::pointer_hint::PointerHelperLook look) {
  engine::Container& container = scene.GetContainer();
  auto tweens = container.Resolve<engine::TweenManager>();
  // The locator is made before the widget it anchors to exists: it searches lazily.
  struct Anchored final : core::pointer_hint::ITaggedObjectLocator {
    // Until the inner locator is set, a search answers nullopt instead of following a null
    // pointer.
    std::optional<engine::Vec3> FindActivePosition(std::string_view tag) const override {
      return locator ? locator->FindActivePosition(tag) : std::nullopt;
    }
    std::unique_ptr<kit::ui::WidgetTagLocator> locator;
  };
  auto anchored = std::make_shared<Anchored>();
  auto widget = std::make_unique<kit::ui::PointerHelperWidget>(*tweens, anchored, look);
  anchored->locator = std::make_unique<kit::ui::WidgetTagLocator>(*widget);
  container.Bind<core::pointer_hint::IPointerHelperView, core::pointer_hint::PointerHelperView>()
      .FromInstance(widget->View());
  return widget;
}

}  // namespace app::root
