#pragma once
// The purchase flow: the platform store's listener, the route a purchase takes (the payment
// relay when the server switched it on for the player, else the platform store), the outcome
// commands and the sequence that waits for the outcome and tells the player. Frame loop only.
//
// Nothing here changes a balance: the server's player-info reply does, once it has the receipt
// (platform store) or the relay's settlement.

#include <chrono>
#include <memory>
#include <string>

#include "core/analytics/analytic_events.h"
#include "core/commands/runnable_command.h"
#include "core/models/player_global_data.h"
#include "core/records/shop_settings.h"
#include "core/startup/popup_commands.h"
#include "engine/frame_loop.h"
#include "engine/signal_bus.h"
#include "store/payments/payment_relay_controller.h"
#include "store/purchases/platform_store.h"
#include "store/purchases/store_model.h"
#include "store/purchases/store_signals.h"
#include "store/receipts/store_receipts.h"
#include "wire/messaging/handle_response_command.h"

namespace store {

struct PurchaseSettings {
  // Frame time the sequence waits for the outcome.
  engine::Seconds outcome_timeout = engine::Seconds(30.0);
};

// The shared record of the latest shop-settings reply, for the life of the application.
class SharedShopSettings {
 public:
  core::ShopSettingsData data;
};

// The platform store's listener. A delivered purchase's receipt is queued (and saved) before
// the store is told "complete"; a receipt that cannot be read keeps the purchase pending in the
// store and is reported as a failed purchase, so nothing is consumed without its receipt.
class VesperIAPManager final : public IStoreListener {
 public:
  using Inject = engine::Inject<engine::SignalBus, StoreReceiptsData>;
  VesperIAPManager(std::shared_ptr<engine::SignalBus> bus,
                   std::shared_ptr<StoreReceiptsData> receipts)
      : bus_(std::move(bus)), receipts_(std::move(receipts)) {}

  std::shared_ptr<IStoreController> Controller() const { return controller_; }
  // The store's localised price of a product; empty when the store has none.
  std::string LocalizedPriceOf(const std::string& product_id) const;

  void OnInitialized(std::shared_ptr<IStoreController> controller) override;
  void OnInitializeFailed(InitializationFailureReason reason) override;
  PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) override;
  void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override;

 private:
  std::shared_ptr<engine::SignalBus> bus_;
  std::shared_ptr<StoreReceiptsData> receipts_;
  std::shared_ptr<IStoreController> controller_;
};

// Starts a purchase by its route; true when it started (the outcome then comes as a signal).
// Without a relay controller bound, the relay route never starts.
class BuyProductCommand {
 public:
  using Inject =
      engine::Inject<core::IPlayerGlobalData, IVesperIAPModel, VesperIAPManager, engine::SignalBus,
                     engine::Optional<IPaymentRelayController>, engine::FrameLoop>;
  BuyProductCommand(std::shared_ptr<core::IPlayerGlobalData> player,
                    std::shared_ptr<IVesperIAPModel> model,
                    std::shared_ptr<VesperIAPManager> manager,
                    std::shared_ptr<engine::SignalBus> bus,
                    std::shared_ptr<IPaymentRelayController> relay,
                    std::shared_ptr<engine::FrameLoop> loop)
      : player_(std::move(player)),
        model_(std::move(model)),
        manager_(std::move(manager)),
        bus_(std::move(bus)),
        relay_(std::move(relay)),
        loop_(std::move(loop)) {}
  bool Execute(const std::string& product_id);

  // The purchasing loader on for `duration` of scaled frame time, then off. Nothing starts it.
  engine::Task<void> EnablePurchasingLoaderFor(engine::Seconds duration);

 private:
  std::shared_ptr<core::IPlayerGlobalData> player_;
  std::shared_ptr<IVesperIAPModel> model_;
  std::shared_ptr<VesperIAPManager> manager_;
  std::shared_ptr<engine::SignalBus> bus_;
  std::shared_ptr<IPaymentRelayController> relay_;
  std::shared_ptr<engine::FrameLoop> loop_;
};

// Analytics, the loader off, and the pending outcome of that product completed as Purchased.
class PurchaseCompletedCommand final : public core::RunnableCommandWith<std::string> {
 public:
  using Inject = engine::Inject<core::IAnalyticEvents, engine::SignalBus, StoreActionSource>;
  PurchaseCompletedCommand(std::shared_ptr<core::IAnalyticEvents> analytics,
                           std::shared_ptr<engine::SignalBus> bus,
                           std::shared_ptr<StoreActionSource> source)
      : analytics_(std::move(analytics)), bus_(std::move(bus)), source_(std::move(source)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  // The product id of the outcome.
  core::ExecutionResult Execute(std::string product_id) override;

 private:
  std::shared_ptr<core::IAnalyticEvents> analytics_;
  std::shared_ptr<engine::SignalBus> bus_;
  std::shared_ptr<StoreActionSource> source_;
};

// Analytics with the reason, the loader off, and the pending outcome completed as Failed.
class PurchaseFailedCommand final : public core::RunnableCommandWith<std::string> {
 public:
  using Inject =
      engine::Inject<core::IAnalyticEvents, engine::SignalBus, StoreActionSource, IVesperIAPModel>;
  PurchaseFailedCommand(std::shared_ptr<core::IAnalyticEvents> analytics,
                        std::shared_ptr<engine::SignalBus> bus,
                        std::shared_ptr<StoreActionSource> source,
                        std::shared_ptr<IVesperIAPModel> model)
      : analytics_(std::move(analytics)),
        bus_(std::move(bus)),
        source_(std::move(source)),
        model_(std::move(model)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute(std::string product_id) override;

 private:
  std::shared_ptr<core::IAnalyticEvents> analytics_;
  std::shared_ptr<engine::SignalBus> bus_;
  std::shared_ptr<StoreActionSource> source_;
  std::shared_ptr<IVesperIAPModel> model_;
};

// The purchase sequence: starts the route, waits at most PurchaseSettings::outcome_timeout of
// frame time for the outcome, shows Congratulations (awaited: true once closed) or Warning (not
// awaited: false). A sequence started while another waits takes the pending outcome over; the
// older one ends at once with false and no message. A cancelled caller token ends the sequence
// with the cancellation and no message.
class BuyProductSequenceChain final : public core::IBuyProductSequenceChain {
 public:
  using Inject =
      engine::Inject<IVesperIAPModel, BuyProductCommand, StoreActionSource, engine::FrameLoop,
                     engine::SignalBus, core::ISystemMessageSequenceChain, PurchaseSettings>;
  BuyProductSequenceChain(std::shared_ptr<IVesperIAPModel> model,
                          std::shared_ptr<BuyProductCommand> buy,
                          std::shared_ptr<StoreActionSource> source,
                          std::shared_ptr<engine::FrameLoop> loop,
                          std::shared_ptr<engine::SignalBus> bus,
                          std::shared_ptr<core::ISystemMessageSequenceChain> messages,
                          std::shared_ptr<PurchaseSettings> settings)
      : model_(std::move(model)),
        buy_(std::move(buy)),
        source_(std::move(source)),
        loop_(std::move(loop)),
        bus_(std::move(bus)),
        messages_(std::move(messages)),
        settings_(std::move(settings)) {}

  engine::Task<bool> Execute(std::string product_id, engine::CancellationToken token) override;

 private:
  void ShowWarning();

  std::shared_ptr<IVesperIAPModel> model_;
  std::shared_ptr<BuyProductCommand> buy_;
  std::shared_ptr<StoreActionSource> source_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<engine::SignalBus> bus_;
  std::shared_ptr<core::ISystemMessageSequenceChain> messages_;
  std::shared_ptr<PurchaseSettings> settings_;
};

// On every shop-settings reply (147): key 0 read as the settings JSON into the shared record,
// then the platform store initialised with every listed product (store products and offers and
// extras as consumables, VIP products as subscriptions).
class InitializeStoreCommand final : public core::HandleResponseCommand {
 public:
  using Inject =
      engine::Inject<core::IResponseCache, SharedShopSettings, IPlatformStore, VesperIAPManager>;
  InitializeStoreCommand(std::shared_ptr<core::IResponseCache> responses,
                         std::shared_ptr<SharedShopSettings> settings,
                         std::shared_ptr<IPlatformStore> platform,
                         std::shared_ptr<VesperIAPManager> manager)
      : HandleResponseCommand(std::move(responses), core::ResponseKey::Shop()),
        settings_(std::move(settings)),
        platform_(std::move(platform)),
        manager_(std::move(manager)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<SharedShopSettings> settings_;
  std::shared_ptr<IPlatformStore> platform_;
  std::shared_ptr<VesperIAPManager> manager_;
};

// On every player-info reply: a non-empty key 19 switches the relay route on (never off).
class HandleAlternativePaymentTokenCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, core::IPlayerGlobalData>;
  HandleAlternativePaymentTokenCommand(std::shared_ptr<core::IResponseCache> responses,
                                       std::shared_ptr<core::IPlayerGlobalData> player)
      : HandleResponseCommand(std::move(responses), core::ResponseKey::Info()),
        player_(std::move(player)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<core::IPlayerGlobalData> player_;
};

// The product definitions a settings record registers, in registration order.
std::vector<StoreProductDefinition> ProductDefinitions(const core::ShopSettingsData& settings);

}  // namespace store
