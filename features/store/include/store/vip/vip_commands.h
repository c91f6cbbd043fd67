#pragma once
// The VIP popup's commands and signals. Frame loop only.
//
//   command                        context   what it does
//   HandleVipSubscriptionCommand   any       rebuilds the offers from the shop settings (first
//                                            selected); Failure(Unspecified) without settings
//   SelectVipSubscriptionCommand   any       selects the offer of one length (Run(duration))
//   PressContinueCommand           any       asks the purchase flow to buy the selected offer
//                                            (PressBuySignal) when the player is not VIP;
//                                            closes the popup (a back press) for a VIP
//   SetVipPurchasingLoaderCommand     PromoVip  mirrors the purchase flow's loader (Run(flag))

#include <memory>

#include "core/commands/runnable_command.h"
#include "core/models/player_global_data.h"
#include "core/settings/client_info.h"
#include "core/startup/popup_commands.h"
#include "engine/container.h"
#include "engine/signal_bus.h"
#include "store/vip/vip_products_source.h"
#include "store/vip/vip_subscription.h"

namespace store {

// A tile was tapped.
struct SelectVipSubscriptonSignal {
  VipDurationType duration = VipDurationType::Week;
};
// The purchase button was pressed.
struct PressContinueSignal {};

class HandleVipSubscriptionCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<IVipSubscription, IVipProductsSource, core::IClientInfo>;
  HandleVipSubscriptionCommand(std::shared_ptr<IVipSubscription> model,
                               std::shared_ptr<IVipProductsSource> source,
                               std::shared_ptr<core::IClientInfo> client)
      : model_(std::move(model)), source_(std::move(source)), client_(std::move(client)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IVipSubscription> model_;
  std::shared_ptr<IVipProductsSource> source_;
  std::shared_ptr<core::IClientInfo> client_;
};

class SelectVipSubscriptionCommand final : public core::RunnableCommandWith<VipDurationType> {
 public:
  using Inject = engine::Inject<IVipSubscription>;
  explicit SelectVipSubscriptionCommand(std::shared_ptr<IVipSubscription> model)
      : model_(std::move(model)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute(VipDurationType duration) override;

 private:
  std::shared_ptr<IVipSubscription> model_;
};

class PressContinueCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<IVipSubscription, core::IPlayerGlobalData, engine::SignalBus>;
  PressContinueCommand(std::shared_ptr<IVipSubscription> model,
                       std::shared_ptr<core::IPlayerGlobalData> player,
                       std::shared_ptr<engine::SignalBus> bus)
      : model_(std::move(model)), player_(std::move(player)), bus_(std::move(bus)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IVipSubscription> model_;
  std::shared_ptr<core::IPlayerGlobalData> player_;
  std::shared_ptr<engine::SignalBus> bus_;
};

class SetVipPurchasingLoaderCommand final : public core::RunnableCommandWith<bool> {
 public:
  using Inject = engine::Inject<IVipSubscription>;
  explicit SetVipPurchasingLoaderCommand(std::shared_ptr<IVipSubscription> model)
      : model_(std::move(model)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::PromoVip;
  }
  core::ExecutionResult Execute(bool is_purchasing) override;

 private:
  std::shared_ptr<IVipSubscription> model_;
};

}  // namespace store
