/*
 * Wires up the VIP promo scene: its subscription service, presenter, commands and the signals that
 * trigger them. Activating the scene runs the subscription handler, the select and continue
 * signals run their own commands, and hardware back closes the popup. Some bindings are defaults
 * that give way to ones already in the container, so the order in which installers run matters.
 */
#include "store/installers/promo_vip_installer.h"

#include <string>

#include "core/feature_signals/store_signals.h"
#include "core/scenes/close_popup_commands.h"
#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"
#include "store/protocol/shop_reply_vip_products.h"
#include "store/vip/promo_vip_presenter.h"
#include "store/vip/vip_commands.h"

namespace store {

void PromoVipInstaller::InstallBindings(engine::Container& container) {
  // An owned copy, because the scene filter below keeps it and is called long after this function
  // has returned.
  const std::string scene(core::SceneNames::PromoVip);
  container.BindInterfacesAndSelfTo<VipSubscription, IVipSubscription>().AsSingle();
  // Only a fallback: a products source bound before this installer runs wins.
  if (!container.HasBinding<IVipProductsSource>()) {
    container.Bind<IVipProductsSource, protocol::ShopReplyVipProducts>().AsSingle();
  }
  if (!container.HasBinding<VipPageAddresses>()) {
    // Settings are resolved now, not on first use, so they must be bound before this point.
    // Otherwise the host of a default-constructed WebServiceSettings is used, and binding settings
    // later doesn't change the addresses.
    const auto settings = container.TryResolve<core::WebServiceSettings>();
    const std::string host = settings ? settings->host : core::WebServiceSettings{}.host;
    container.BindInstance(std::make_shared<VipPageAddresses>(VipPageAddresses{host, host}));
  }
  // Built by hand because the URL opener is optional: TryResolve is used for it where Resolve
  // would demand a binding. A command made this way must also get its Construct call here before
  // it is handed out.
  container.Bind<core::OpenURLCommand>().AsSingle().FromMethod([](engine::Container& c) {
    auto command = std::make_shared<core::OpenURLCommand>(c.TryResolve<core::IUrlOpener>());
    command->Construct(c);
    return command;
  });
  container.BindInterfacesTo<PromoVipPresenter>().AsSingle();
  container.Bind<HandleVipSubscriptionCommand>().AsSingle();
  container.Bind<SelectVipSubscriptionCommand>().AsSingle();
  container.Bind<PressContinueCommand>().AsSingle();
  container.Bind<SetPurchasingLoaderCommand>().AsSingle();

  // The signal is shared by all scenes, so without this filter the handler would run on every
  // scene change.
  container.BindSignal<core::SceneActivatedSignal>()
      .When([scene](const core::SceneActivatedSignal& s) { return s.SceneName() == scene; })
      .ToMethod<HandleVipSubscriptionCommand>(
          [](HandleVipSubscriptionCommand& command, core::SceneActivatedSignal&) { command.Run(); })
      .FromResolve();
  container.DeclareSignal<SelectVipSubscriptonSignal>();
  container.DeclareSignal<PressContinueSignal>();
  container.BindSignal<SelectVipSubscriptonSignal>()
      .ToMethod<SelectVipSubscriptionCommand>(
          [](SelectVipSubscriptionCommand& command, SelectVipSubscriptonSignal& signal) {
            command.Run(signal.duration);
          })
      .FromResolve();
  container.BindSignal<PressContinueSignal>()
      .ToMethod<PressContinueCommand>(
          [](PressContinueCommand& command, PressContinueSignal&) { command.Run(); })
      .FromResolve();
  container.BindSignal<core::PurchasingLoaderSignal>()
      .ToMethod<SetPurchasingLoaderCommand>(
          [](SetPurchasingLoaderCommand& command, core::PurchasingLoaderSignal& signal) {
            command.Run(signal.is_purchasing);
          })
      .FromResolve();
  // The execution context and scene name are fixed here as arguments, so this binding of a general
  // close command serves the VIP promo popup.
  container.Bind<core::ClosePopupAndActivatePreviousContextCommand>().AsSingle().WithArguments(
      core::ExecutionContext::PromoVip, scene);
  container.BindSignal<core::HardwareBackPressSignal>()
      .ToMethod<core::ClosePopupAndActivatePreviousContextCommand>(
          [](core::ClosePopupAndActivatePreviousContextCommand& close,
             core::HardwareBackPressSignal& press) { close.RunFromSignal(press); })
      .FromResolve();
}

}  // namespace store
