/*
 * Commands that fill the shop from server data and show purchase progress on its items. Settings
 * rebuild the coin and ticket packs, and a bundle payload replaces the bundle list. The purchase
 * commands find their item through the product id in the shared purchase model, so that id must be
 * set before they run.
 */
#include "store/shop/shop_commands.h"

#include <stdexcept>

#include "core/feature_signals/effect_signals.h"
#include "core/log/debug.h"
#include "store/protocol/shop_bundles_reply.h"

namespace store {

core::ExecutionResult HandleShopSettingsCommand::Execute() {
  if (!settings_) return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  RebuildProducts(*shop_, settings_->data, [this](const std::string& id) {
    // Without a purchase manager the packs are still built, with an empty localized price.
    return manager_ ? manager_->LocalizedPriceOf(id) : std::string();
  });
  return core::ExecutionResult::Success();
}

void HandleBundlesSetupCommand::Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  // Cleared before reading, so a payload that throws below leaves no bundles of the earlier set.
  shop_->Bundles().Clear();
  // One bad record is reported and skipped; the rest of the bundles are still added.
  const auto bundles = protocol::ReadBundles(payload.get(), [](const std::string& reason) {
    core::Debug::LogExceptionForVesperReport(
        std::runtime_error("Skipped a shop bundle: " + reason));
  });
  if (!bundles) throw std::runtime_error("key 0 is missing or not an array");
  for (const auto& record : *bundles) {
    auto bundle = std::make_shared<BundleProduct>(*loop_, record.params);
    bundle->name = record.offer_url;
    bundle->product_id = record.product_id;
    // The bundle is filled in before Add, because the presenter draws its banner from the name and
    // time left as soon as it is added.
    if (record.duration) bundle->SetSecondsLeft(*record.duration);
    shop_->Bundles().Add(std::move(bundle));
  }
  shop_->IsBundlesCategoryActive().Set(!shop_->Bundles().Empty());
}

core::ExecutionResult InitBundlesCommand::Execute() {
  if (did_init_) return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  // Set before the work, so a failed first attempt also counts and later calls return Failure.
  did_init_ = true;
  return HandleBundlesSetupCommand::Execute();
}

core::ExecutionResult SetPurchasingLoaderCommand::Execute(bool is_purchasing) {
  // An id that matches no shop item is not an error; there is just no button to update.
  if (const ProductPtr item = FindItem(*shop_, model_->product_id)) {
    item->is_purchasing.Set(is_purchasing);
  }
  return core::ExecutionResult::Success();
}

core::ExecutionResult ShowAnimationAfterPurchaseCommand::Execute() {
  const auto fail = core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  if (model_->product_id.empty()) return fail;
  const ProductPtr item = FindItem(*shop_, model_->product_id);
  if (!item) return fail;
  core::RewardType type;
  if (item->Type() == ProductType::Tickets) {
    type = core::RewardType::Tickets;
  } else if (item->Type() == ProductType::Coins) {
    type = core::RewardType::Coins;
  } else {
    return fail;
  }
  core::OverlayAnimationSignal fly{type};
  bus_->Fire(fly);
  // The balance count is skipped for players on the alternative purchase method; the overlay
  // animation plays for both.
  if (!player_->UseAlternativeMethodForPurchases()) {
    const int balance =
        type == core::RewardType::Tickets ? player_->TicketsBalance() : player_->CoinsBalance();
    core::BalanceAnimationSignal count{type, item->current_amount, balance};
    bus_->Fire(count);
  }
  return core::ExecutionResult::Success();
}

}  // namespace store
