/*
 * Binds the shop's model and commands, then ties them to scene and purchase signals. When the shop
 * scene is activated, the packs are rebuilt, the bundles are set up and the navigation bars are
 * switched; when it is deactivated, the content is hidden. Purchase signals drive the loader and
 * the reward animation. The scene handlers share one filter that ignores other scenes.
 */
#include "store/shop/shop_installer.h"

#include <memory>
#include <string>

#include "core/feature_signals/bar_signals.h"
#include "core/feature_signals/store_signals.h"
#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"
#include "store/shop/shop_commands.h"
#include "store/views/shop_view.h"
#include "wire/messaging/network_event_runner.h"

namespace store {

void ShopInstaller::InstallBindings(engine::Container& c) const {
  c.BindInterfacesAndSelfTo<Shop, IShop>().AsSingle();
  c.Bind<HandleShopSettingsCommand>().AsSingle();
  c.Bind<HandleBundlesSetupCommand>().AsSingle();
  c.Bind<InitBundlesCommand>().AsSingle();
  c.Bind<SetPurchasingLoaderCommand>().AsSingle();
  c.Bind<ShowAnimationAfterPurchaseCommand>().AsSingle();
  using BundlesRunner = core::OnNetworkEventRunnerOf<HandleBundlesSetupCommand>;
  // The runner gets the singleton HandleBundlesSetupCommand, while InitBundlesCommand is a
  // singleton of its own. Both routes end in bundle setup.
  c.BindInterfacesTo<BundlesRunner>().AsSingle().FromMethod([](engine::Container& c) {
    return std::make_shared<BundlesRunner>(c.Resolve<core::INetworkEventsHub>(),
                                           c.Resolve<HandleBundlesSetupCommand>());
  });
  // The hook for view bindings is optional; without it the handlers below are still bound.
  if (bind_views_) bind_views_(c);

  const std::string scene(core::SceneNames::Shop_Main);
  // The scene name is captured by value, since the filter is kept by the bindings after this
  // function returns.
  const auto is_this_scene = [scene](const auto& s) { return s.SceneName() == scene; };
  auto* owner = &c;
  c.BindSignal<core::SceneActivatedSignal>()
      .When(is_this_scene)
      .ToMethod<HandleShopSettingsCommand>(
          [](HandleShopSettingsCommand& command, core::SceneActivatedSignal&) { command.Run(); })
      .FromResolve();
  // Fires on each activation of the shop scene, but the command's own flag lets just the first one
  // set up bundles. Pack settings above are rebuilt on each activation.
  c.BindSignal<core::SceneActivatedSignal>()
      .When(is_this_scene)
      .ToMethod<InitBundlesCommand>(
          [](InitBundlesCommand& command, core::SceneActivatedSignal&) { command.Run(); })
      .FromResolve();
  c.BindSignal<core::SceneActivatedSignal>()
      .When(is_this_scene)
      .ToFunction([owner](core::SceneActivatedSignal&) {
        auto& bus = owner->Signals();
        bus.Fire(core::SetBottomBarSignal::Main());
        bus.Fire(core::SetBottomBarButtonSignal::Shop());
        bus.Fire(core::SetTopBarSignal::OnlyBalances());
      });
  c.BindSignal<core::SceneDeactivatedSignal>()
      .When(is_this_scene)
      .ToFunction([owner](core::SceneDeactivatedSignal&) {
        // The view may not be bound or available, so it is looked up when the scene closes and
        // skipped if absent.
        if (auto view = owner->TryResolve<views::IShopView>()) view->SetContentShown(false);
      });
  c.BindSignal<core::PurchasingLoaderSignal>()
      .ToMethod<SetPurchasingLoaderCommand>(
          [](SetPurchasingLoaderCommand& command, core::PurchasingLoaderSignal& signal) {
            command.Run(signal.is_purchasing);
          })
      .FromResolve();
  // The signal's contents are not needed: the command uses the product id that the buy press
  // stored in the model.
  c.BindSignal<PurchaseCompletedSignal>()
      .ToMethod<ShowAnimationAfterPurchaseCommand>([](ShowAnimationAfterPurchaseCommand& command,
                                                      PurchaseCompletedSignal&) { command.Run(); })
      .FromResolve();
}

}  // namespace store
