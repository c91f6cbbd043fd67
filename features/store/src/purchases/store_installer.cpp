/*
 * Wires the purchase side of the store into a container. InstallStore fills in defaults for what
 * the caller has not bound, then binds the singletons, two network-event runners and finally the
 * signal handlers. A buy press goes through PressBuySignal into the shared IVesperIAPModel and on
 * to the buy chain; completed and failed purchases come back as signals that update the same model
 * before their command runs. A caller that wants its own settings, platform store or system
 * message must bind them before calling InstallStore.
 */
#include "store/purchases/store_installer.h"

#include "core/composition/container_extensions.h"
#include "core/composition/resource_locator.h"
#include "core/feature_signals/store_signals.h"
#include "engine/task.h"
#include "store/payments/push_notification_purchase.h"
#include "store/purchases/purchase_flow.h"
#include "store/web_shop/web_shop_sequence.h"
#include "wire/messaging/network_event_runner.h"

namespace store {
namespace {

// The system message of whichever scene provides it when the message is asked for.
class ProvidedSystemMessage final : public core::ISystemMessageSequenceChain {
 public:
  using Inject = engine::Inject<core::IResourceProvider<core::ISystemMessageSequenceChain>>;
  explicit ProvidedSystemMessage(
      std::shared_ptr<core::IResourceProvider<core::ISystemMessageSequenceChain>> provider)
      : provider_(std::move(provider)) {}
  // The provider is asked on each call, so the chain can differ from one message to the next. With
  // no chain present nothing is shown and the caller gets a value-initialized button, which it
  // must be ready to handle like an answer.
  engine::Task<core::SystemMsgButtonType> Execute(core::SystemMessageConfigurationSignal message,
                                                  engine::CancellationToken token) override {
    auto chain = provider_->Get();
    if (!chain) co_return core::SystemMsgButtonType{};
    auto shown = chain->Execute(std::move(message), std::move(token));
    co_return co_await std::move(shown);
  }

 private:
  std::shared_ptr<core::IResourceProvider<core::ISystemMessageSequenceChain>> provider_;
};

// Skips a signal that the container's bus already knows, so InstallStore can run after other code
// has declared one of the shared core signals.
template <class Signal>
void Declare(engine::Container& c) {
  if (!c.Signals().IsDeclared<Signal>()) c.DeclareSignal<Signal>();
}

// Binds T as a singleton plus a runner built from the network events hub and that same T. Other
// code resolving T therefore shares its state with the instance that handles network events.
template <class T>
void BindRunner(engine::Container& container) {
  using Runner = core::OnNetworkEventRunnerOf<T>;
  container.Bind<T>().AsSingle();
  container.BindInterfacesTo<Runner>().AsSingle().FromMethod([](engine::Container& c) {
    return std::make_shared<Runner>(c.Resolve<core::INetworkEventsHub>(), c.Resolve<T>());
  });
}

void BindSignals(engine::Container& c) {
  Declare<core::PressBuySignal>(c);
  Declare<core::PurchasingLoaderSignal>(c);
  Declare<PurchaseCompletedSignal>(c);
  Declare<PurchaseFailedSignal>(c);
  Declare<StoreInitializeCompletedSignal>(c);
  Declare<StoreInitializeFailedSignal>(c);
  Declare<ReceiptResponseSignal>(c);
  // The handlers hold this raw pointer and resolve through it when a signal fires, so the
  // container must outlive its signal bindings.
  auto* owner = &c;
  c.BindSignal<core::PressBuySignal>().ToFunction([owner](core::PressBuySignal& signal) {
    // Stored before the chain starts, because the shop's loader and reward-animation commands find
    // the pressed item through this id.
    owner->Resolve<IVesperIAPModel>()->product_id = signal.product_id;
    auto chain = owner->Resolve<core::IBuyProductSequenceChain>();
    // The handler returns without waiting for the purchase. The empty token means that nothing
    // here can cancel the chain once it runs.
    engine::FireAndForget(chain->Execute(signal.product_id, {}), "BuyProductSequenceChain");
  });
  c.BindSignal<PurchaseCompletedSignal>().ToFunction([owner](PurchaseCompletedSignal& signal) {
    owner->Resolve<IVesperIAPModel>()->product = signal.product;
    owner->Resolve<PurchaseCompletedCommand>()->Run(signal.id);
  });
  c.BindSignal<PurchaseFailedSignal>().ToFunction([owner](PurchaseFailedSignal& signal) {
    // Product and reason go into the model first, so both are in place when the command runs with
    // just the purchase id.
    auto model = owner->Resolve<IVesperIAPModel>();
    model->product = signal.product;
    model->purchase_failure_reason = signal.reason;
    owner->Resolve<PurchaseFailedCommand>()->Run(signal.id);
  });
  c.BindSignal<StoreInitializeCompletedSignal>().ToFunction(
      [owner](StoreInitializeCompletedSignal&) {
        owner->Resolve<IVesperIAPModel>()->is_initialized = true;
      });
  c.BindSignal<StoreInitializeFailedSignal>().ToFunction(
      [owner](StoreInitializeFailedSignal& signal) {
        owner->Resolve<IVesperIAPModel>()->initialization_failure_reason = signal.error;
      });
  // Closes the receipt loop: StoreReceiptWebRequest fires this signal with the raw reply body, and
  // the command settles the queued receipt from it.
  c.BindSignal<ReceiptResponseSignal>()
      .ToMethod<HandleReceiptRequestCommand>(
          [](HandleReceiptRequestCommand& command, ReceiptResponseSignal& signal) {
            command.Run(signal.response);
          })
      .FromResolve();
}

}  // namespace

void InstallStore(engine::Container& c) {
  // Settings bound earlier win; a default-constructed instance is added just for a type that does
  // not resolve.
  if (!c.TryResolve<PurchaseSettings>()) c.BindInstance(std::make_shared<PurchaseSettings>());
  if (!c.TryResolve<ReceiptSettings>()) c.BindInstance(std::make_shared<ReceiptSettings>());
  if (!c.TryResolve<WebShopSettings>()) c.BindInstance(std::make_shared<WebShopSettings>());
  // Without a platform binding the store still resolves, using the unavailable implementation.
  if (!c.HasBinding<IPlatformStore>())
    c.Bind<IPlatformStore, UnavailablePlatformStore>().AsSingle();
  // A directly bound chain takes precedence. The fallback looks one up through the provider at the
  // moment of use.
  if (!c.HasBinding<core::ISystemMessageSequenceChain>()) {
    c.Bind<core::ISystemMessageSequenceChain, ProvidedSystemMessage>().AsSingle();
  }
  c.Bind<SharedShopSettings>().AsSingle();
  c.BindInterfacesAndSelfTo<VesperIAPModel, IVesperIAPModel>().AsSingle();
  c.Bind<StoreReceiptsData>().AsSingle();
  c.Bind<VesperIAPManager>().AsSingle();
  c.Bind<StoreReceiptWebRequest>().AsSingle();
  // NonLazy creates the watcher without waiting for a Resolve; nothing in this function asks for
  // it.
  c.BindInterfacesAndSelfTo<StoreReceiptsWatcher>().NonLazy();
  c.Bind<StoreActionSource>().AsSingle();
  c.Bind<BuyProductCommand>().AsSingle();
  c.Bind<PurchaseCompletedCommand>().AsSingle();
  c.Bind<PurchaseFailedCommand>().AsSingle();
  c.Bind<HandleReceiptRequestCommand>().AsSingle();
  c.Bind<core::IBuyProductSequenceChain, BuyProductSequenceChain>().AsSingle();
  core::ContainerExtensions::RegisterSingletonResourceProvider<core::IBuyProductSequenceChain>(c);
  c.Bind<WebShopSequenceChain>().AsSingle();
  c.BindInterfacesTo<PaymentPushNotificationModel>().AsSingle();
  BindRunner<InitializeStoreCommand>(c);
  BindRunner<HandleAlternativePaymentTokenCommand>(c);
  BindSignals(c);
}

}  // namespace store
