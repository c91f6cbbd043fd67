/*
 * Registers two popups that differ in their widget and feature installer but share the raised
 * set-up, so each starts hidden and comes to the front when shown. The widget is made first and
 * owned by the scene's view; the second installer then finds it through RootWidget and binds it
 * under its view interface.
 */
#include "root/store_popup_scenes.h"

#include <memory>
#include <string>

#include "core/scenes/scene_names.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "root/scene_layers.h"
#include "store/installers/promo_vip_installer.h"
#include "store/ui/promo_vip_widget.h"
#include "store/ui/web_shop_dialog_widget.h"
#include "store/web_shop/web_shop_dialog.h"

namespace app::root {

void RegisterStorePopupScenes(engine::SceneRegistry& registry) {
  engine::SceneDescription vip;
  vip.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    return std::make_unique<QtSceneView>(std::make_unique<store::ui::PromoVipWidget>(tweens));
  };
  vip.installers.push_back(&InstallRaisedScene);
  // The cast to PromoVipWidget inside RootWidget is unchecked and relies on the root_view above
  // creating that class.
  vip.installers.push_back([](engine::Container& c) {
    c.Bind<store::views::IPromoVipView>().FromInstance(
        engine::NonOwning<store::views::IPromoVipView>(RootWidget<store::ui::PromoVipWidget>(c)));
    store::PromoVipInstaller::InstallBindings(c);
  });
  registry.Register(std::string(core::SceneNames::PromoVip), std::move(vip));

  engine::SceneDescription web_shop;
  web_shop.root_view = [](engine::Scene&) -> std::unique_ptr<engine::ISceneView> {
    return std::make_unique<QtSceneView>(std::make_unique<store::ui::WebShopDialogWidget>());
  };
  web_shop.installers.push_back(&InstallRaisedScene);
  // The interface is bound first, so the dialog's installer can count on a view being there.
  web_shop.installers.push_back([](engine::Container& c) {
    c.Bind<store::views::IWebShopDialogView>().FromInstance(
        engine::NonOwning<store::views::IWebShopDialogView>(
            RootWidget<store::ui::WebShopDialogWidget>(c)));
    store::WebShopPopupInstaller::InstallBindings(c);
  });
  registry.Register(std::string(core::SceneNames::PopupWebShop), std::move(web_shop));
}

}  // namespace app::root
