/*
 * Fills the VIP popup's model with offers, moves the selection between them and acts on the
 * continue button. The handle command replaces the model's products with those of the source and
 * selects the first it accepts, and the select command sets the flag anew on each product. The
 * continue command looks up the flagged product and only fires a signal with its id.
 */
#include "store/vip/vip_commands.h"

#include <string>

#include "core/feature_signals/store_signals.h"
#include "core/signals/app_signals.h"
#include "engine/log.h"
#include "store/vip/vip_offer_texts.h"

namespace store {

std::shared_ptr<VipProduct> SelectedProduct(IVipSubscription& subscription) {
  for (const auto& product : subscription.Products()) {
    if (product->is_selected.Get()) return product;
  }
  return nullptr;
}

core::ExecutionResult HandleVipSubscriptionCommand::Execute() {
  model_->IsPurchasing().Set(false);
  const auto products = source_->VipProducts();
  // A missing answer keeps the products of the last load, because the list is cleared only after
  // this check.
  if (!products) return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  model_->Products().Clear();
  bool first = true;
  for (const core::VipProductData& data : *products) {
    // The number is cast to the enum below, so it has to lie from 0 to kVipDurationCount - 1.
    if (data.duration_type < 0 || data.duration_type >= views::kVipDurationCount) {
      engine::Log::Channel(engine::log_channels::kStore)
          .Warn("VIP offer '{}' has no length {}: left out", data.product_id, data.duration_type);
      continue;
    }
    auto product = std::make_shared<VipProduct>();
    product->product_id = data.product_id;
    product->duration = static_cast<VipDurationType>(data.duration_type);
    product->extra = data.extra;
    product->prices = data.prices;
    product->free_trial = data.free_trial;
    product->localized_price =
        ServerPriceText(data.prices, client_->GetCurrencyCode(), client_->GetCurrencyFormat());
    // A skipped offer doesn't use up the flag: if offer 0 has a bad length, offer 1 is selected.
    product->is_selected.Set(first);
    first = false;
    model_->Products().Add(std::move(product));
  }
  return core::ExecutionResult::Success();
}

core::ExecutionResult SelectVipSubscriptionCommand::Execute(VipDurationType duration) {
  for (const auto& product : model_->Products()) {
    // A duration that no product has clears the selection, and continue then buys nothing.
    product->is_selected.Set(product->duration == duration);
  }
  return core::ExecutionResult::Success();
}

core::ExecutionResult PressContinueCommand::Execute() {
  // While VIP time is left, continue acts as a back press.
  if (player_->VipTimer() > 0) {
    core::HardwareBackPressSignal press;
    bus_->Fire(press);
    return core::ExecutionResult::Success();
  }
  const auto log = engine::Log::Channel(engine::log_channels::kStore);
  const std::shared_ptr<VipProduct> product = SelectedProduct(*model_);
  if (!product) {
    log.Info("No VIP offer is selected: nothing to buy");
    return core::ExecutionResult::Success();
  }
  // The purchase flow buys it and reports itself, also after the popup has closed.
  core::PressBuySignal buy{product->product_id};
  bus_->Fire(buy);
  return core::ExecutionResult::Success();
}

core::ExecutionResult SetVipPurchasingLoaderCommand::Execute(bool is_purchasing) {
  model_->IsPurchasing().Set(is_purchasing);
  return core::ExecutionResult::Success();
}

}  // namespace store
