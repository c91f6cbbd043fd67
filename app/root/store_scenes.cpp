/*
 * Binds the sandbox store into the project-wide container and describes the shop scene. The store
 * gets a price callback, SandboxPrice, which looks a product up in the shared shop settings and
 * formats its price for the client's currency. The shop scene builds its widget, fades through
 * InstallFadingScene and binds its view and presenter inside the callback given to ShopInstaller.
 */
#include "root/store_scenes.h"

#include <memory>
#include <string>

#include "core/format/composite_format.h"
#include "core/scenes/scene_names.h"
#include "core/settings/client_info.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "root/scene_layers.h"
#include "store/purchases/purchase_flow.h"
#include "store/purchases/store_installer.h"
#include "store/shop/shop_installer.h"
#include "store/shop/shop_presenter.h"
#include "store/ui/shop_widget.h"

namespace app::root {
namespace {

// The sandbox's price of a product: the server's price in the player's currency and format.
std::string SandboxPrice(engine::Container& c, const std::string& id) {
  // Both are optional: while the shop settings or the client info are not bound, the price is an
  // empty string rather than an error.
  const auto settings = c.TryResolve<store::SharedShopSettings>();
  const auto client = c.TryResolve<core::IClientInfo>();
  if (!settings || !client) return {};
  // The prices are copied: the lists are read from copies that end with their loops.
  std::optional<std::map<std::string, double>> prices;
  for (const auto& p :
       settings->data.store_products.value_or(std::vector<core::ShopProductData>{})) {
    if (p.product_id == id) prices = p.prices;
  }
  // A store product takes precedence: the VIP list is searched only if no store product has the
  // id.
  if (!prices) {
    for (const auto& p :
         settings->data.vip_products.value_or(std::vector<core::VipProductData>{})) {
      if (p.product_id == id && !p.prices.empty()) prices = p.prices;
    }
  }
  if (!prices) return {};
  // There is no conversion between currencies: a product priced {"EUR": 4.99} gives an empty
  // string to a client whose code is "USD".
  const auto it = prices->find(client->GetCurrencyCode());
  if (it == prices->end()) return {};
  return core::TryFormatComposite(client->GetCurrencyFormat(),
                                  std::vector<std::string>{core::FormatArgument(it->second)})
      .value_or(std::string());
}

}  // namespace

void RegisterStoreScenes(engine::SceneRegistry& registry, core::StartupOptions& startup,
                         std::filesystem::path pending_file, stand_ins::SandboxConfirm confirm) {
  // The installer runs later than this call, so the file path and the confirm function are
  // captured by value.
  startup.project_installers.push_back([pending_file, confirm](engine::Container& c) {
    // The price callback keeps this raw pointer, so the container has to outlive the store's use
    // of it. Settings are looked up at each call, which lets those bound after the store was made
    // still count.
    engine::Container* owner = &c;
    c.Bind<store::IPlatformStore>().AsSingle().FromMethod(
        [pending_file, confirm,
         owner](engine::Container&) -> std::shared_ptr<store::IPlatformStore> {
          return std::make_shared<stand_ins::SandboxStore>(
              pending_file, confirm ? confirm : stand_ins::DialogSandboxConfirm(),
              [owner](const std::string& id) { return SandboxPrice(*owner, id); });
        });
    store::InstallStore(c);
  });
  engine::SceneDescription shop;
  shop.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& tweens = *scene.GetContainer().Resolve<engine::TweenManager>();
    auto widget = std::make_unique<store::ui::ShopWidget>(
        *scene.GetContainer().Resolve<engine::FrameLoop>(), tweens);
    // Over the lobby's background, leaving the bars their presses.
    widget->SetBackdrop(false);
    return std::make_unique<QtSceneView>(std::move(widget), LayerInput::kChildrenOnly);
  };
  shop.installers.push_back(&InstallFadingScene);
  shop.installers.push_back([](engine::Container& container) {
    store::ShopInstaller([](engine::Container& c) {
      auto& widget = RootWidget<store::ui::ShopWidget>(c);
      c.Bind<store::views::IShopView>().FromInstance(
          engine::NonOwning<store::views::IShopView>(widget));
      c.BindInterfacesAndSelfTo<store::ShopPresenter>().AsSingle();
    }).InstallBindings(container);
  });
  registry.Register(std::string(core::SceneNames::Shop_Main), std::move(shop));
}

}  // namespace app::root
