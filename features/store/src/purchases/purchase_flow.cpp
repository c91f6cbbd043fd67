/*
 * Carries a purchase from the request to its outcome. BuyProductSequenceChain opens a wait on the
 * store action source, then BuyProductCommand starts the purchase through the relay or the
 * platform store. The outcome is fired as a signal, and PurchaseCompletedCommand or
 * PurchaseFailedCommand switches the loader off and completes the source, which ends the chain's
 * wait. The remaining commands fill the settings, start the platform store and choose the payment
 * method from server replies.
 */
#include "store/purchases/purchase_flow.h"

#include <stdexcept>

#include "core/feature_signals/store_signals.h"
#include "core/log/debug.h"
#include "core/records/json_fields.h"
#include "engine/log.h"
#include "engine/task_delays.h"
#include "kit/system_message/system_message_presets.h"
#include "store/protocol/store_replies.h"

namespace store {
namespace {

engine::Logger Log() {
  return engine::Log::Channel(engine::log_channels::kStore);
}

std::string AnalyticsId(const std::string& product_id) {
  return product_id.empty() ? std::string("null") : product_id;
}

void FireLoader(engine::SignalBus& bus, bool on) {
  core::PurchasingLoaderSignal signal{on};
  bus.Fire(signal);
}

}  // namespace

// An empty string means either that the store is not initialised yet or that it does not know the
// product, never a price of zero.
std::string VesperIAPManager::LocalizedPriceOf(const std::string& product_id) const {
  if (!controller_) return {};
  const auto product = controller_->Product(product_id);
  return product ? product->localized_price : std::string();
}

// The controller is stored before the signal goes out, so a listener that reacts at once can
// already use it.
void VesperIAPManager::OnInitialized(std::shared_ptr<IStoreController> controller) {
  controller_ = std::move(controller);
  StoreInitializeCompletedSignal signal;
  bus_->Fire(signal);
}

void VesperIAPManager::OnInitializeFailed(InitializationFailureReason reason) {
  StoreInitializeFailedSignal signal{reason};
  bus_->Fire(signal);
}

// Complete is returned only after the receipt has been parsed and accepted by the receipt store.
// Answering Complete earlier would let the platform finish a purchase whose receipt was then lost.
PurchaseProcessingResult VesperIAPManager::ProcessPurchase(const StoreProduct& product) {
  auto receipt = ParseStoreReceipt(product.receipt);
  if (!receipt || !receipts_->Add(std::move(*receipt))) {
    // Kept pending in the store: it is delivered again at the next initialisation.
    Log().Error("The receipt of a purchase of {} cannot be read; the purchase stays pending",
                product.id);
    PurchaseFailedSignal failed{product, PurchaseFailureReason::Unknown, product.id};
    bus_->Fire(failed);
    return PurchaseProcessingResult::Pending;
  }
  PurchaseCompletedSignal signal{product, product.id};
  bus_->Fire(signal);
  return PurchaseProcessingResult::Complete;
}

void VesperIAPManager::OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) {
  PurchaseFailedSignal signal{product, reason, product.id};
  bus_->Fire(signal);
}

// The result says whether a purchase was handed over, not whether it succeeded; the outcome
// follows as a signal.
bool BuyProductCommand::Execute(const std::string& product_id) {
  try {
    if (player_->UseAlternativeMethodForPurchases()) {
      if (!relay_) return false;
      FireLoader(*bus_, true);
      std::weak_ptr<engine::SignalBus> bus = bus_;
      relay_->InitiatePurchase(
          product_id,
          [bus, product_id](const PaymentResult&) {
            if (auto b = bus.lock()) {
              // The relay path has no platform product to pass on, so the signal carries an empty
              // one and listeners must rely on the id.
              PurchaseCompletedSignal signal{std::nullopt, product_id};
              b->Fire(signal);
            }
          },
          [bus, product_id](const PaymentResult&) {
            if (auto b = bus.lock()) {
              PurchaseFailedSignal signal{std::nullopt,
                                          PurchaseFailureReason::PurchasingUnavailable, product_id};
              b->Fire(signal);
            }
          });
      return true;
    }
    const auto controller = manager_->Controller();
    if (!model_->is_initialized || !controller) return false;
    const auto product = controller->Product(product_id);
    if (!product || !product->available_to_purchase) return false;
    // The refusals above return before this point, so they leave no loader to switch off.
    FireLoader(*bus_, true);
    controller->InitiatePurchase(product_id);
    return true;
  } catch (const std::exception& e) {
    core::Debug::LogExceptionForVesperReport("The purchase could not start", e);
    return false;
  }
}

engine::Task<void> BuyProductCommand::EnablePurchasingLoaderFor(engine::Seconds duration) {
  // Held here: the command may be gone when the wait ends.
  const std::shared_ptr<engine::SignalBus> bus = bus_;
  FireLoader(*bus, true);
  // The empty token leaves no way to cancel this wait from outside. After it, only the local bus
  // is used and no member is touched.
  auto wait = engine::Delay(*loop_, duration, {}, engine::TimeKind::Scaled);
  co_await std::move(wait);
  FireLoader(*bus, false);
}

core::ExecutionResult PurchaseCompletedCommand::Execute(std::string product_id) {
  analytics_->PurchaseSuccessful(AnalyticsId(product_id));
  // The loader goes off before the source completes, so it is already gone when the waiting chain
  // opens its message.
  FireLoader(*bus_, false);
  source_->Complete(product_id, StoreActions::Purchased);
  return core::ExecutionResult::Success();
}

// The reason is read from the model and not passed in, so the model must already hold the one for
// this purchase when this runs.
core::ExecutionResult PurchaseFailedCommand::Execute(std::string product_id) {
  analytics_->PurchaseFailed(AnalyticsId(product_id), NameOf(model_->purchase_failure_reason));
  FireLoader(*bus_, false);
  source_->Complete(product_id, StoreActions::Failed);
  return core::ExecutionResult::Success();
}

void BuyProductSequenceChain::ShowWarning() {
  core::system_message::Request warning(core::system_message::SystemMessagePresets::Warning());
  bus_->Fire(warning);
}

// Returns true only after a completed purchase whose message has been closed. A refusal, a
// failure, a timeout or a takeover gives false, and the caller's own cancellation is thrown as
// TaskCancelled.
engine::Task<bool> BuyProductSequenceChain::Execute(std::string product_id,
                                                    engine::CancellationToken token) {
  model_->product_id = product_id;
  engine::TimeoutController timeout(*loop_);
  const engine::CancellationToken timeout_token = timeout.Timeout(settings_->outcome_timeout);
  engine::CancellationSource linked =
      engine::CancellationSource::CreateLinked({token, timeout_token});
  // The wait is opened before the purchase starts: an outcome that arrives while buy_ is still
  // executing would otherwise find nobody waiting.
  const StoreActionSource::Handle handle = source_->Begin(product_id, linked.Token());
  if (!buy_->Execute(product_id)) {
    timeout.Reset();
    source_->End(handle);
    ShowWarning();
    co_return false;
  }
  StoreActions action = StoreActions::Unknown;
  bool cancelled = false;
  try {
    engine::Task<StoreActions> outcome = source_->Task();
    action = co_await std::move(outcome);
  } catch (const engine::TaskCancelled&) {
    // Only a flag is set here, because C++ forbids co_await inside a handler and the clean-up
    // below serves both paths.
    cancelled = true;
  }
  // Taken before Reset, so that clearing the timer cannot affect the answer. The linked token
  // alone does not tell which of its two sources fired.
  const bool timed_out = timeout.IsTimeout();
  timeout.Reset();
  source_->End(handle);
  if (cancelled) {
    // The timeout is looked at first: if the time ran out and the caller cancelled as well, the
    // player is warned and false is returned, with no throw.
    if (timed_out) {
      ShowWarning();
      co_return false;
    }
    if (token.IsCancelled()) throw engine::TaskCancelled();
    // Taken over by a newer sequence: it tells the player.
    co_return false;
  }
  switch (action) {
    case StoreActions::Purchased: {
      core::system_message::Request message(
          core::system_message::SystemMessagePresets::Congratulations());
      // This takes the caller's token and not the linked one: the timeout limits the wait for the
      // store, not the time the player leaves the message open.
      engine::Task<core::SystemMsgButtonType> closed =
          messages_->Execute(std::move(message), token);
      co_await std::move(closed);
      co_return true;
    }
    case StoreActions::Failed:
      ShowWarning();
      co_return false;
    case StoreActions::Unknown:
      co_return false;
  }
  co_return false;
}

// An absent list counts as empty, and ids are not compared between lists, so one named in two of
// them appears twice. Two store products, one VIP product and one extra give four definitions, of
// which only the VIP one is a subscription.
std::vector<StoreProductDefinition> ProductDefinitions(const core::ShopSettingsData& settings) {
  std::vector<StoreProductDefinition> products;
  for (const auto& product : settings.store_products.value_or(std::vector<core::ShopProductData>{}))
    products.push_back({product.product_id, StoreProductKind::Consumable});
  for (const auto& product : settings.vip_products.value_or(std::vector<core::VipProductData>{}))
    products.push_back({product.product_id, StoreProductKind::Subscription});
  for (const auto& id : settings.offers.value_or(std::vector<std::string>{}))
    products.push_back({id, StoreProductKind::Consumable});
  for (const auto& id : settings.extra.value_or(std::vector<std::string>{}))
    products.push_back({id, StoreProductKind::Consumable});
  return products;
}

// A reply without usable settings throws to the caller, while a platform store that fails to start
// is only logged.
void InitializeStoreCommand::Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  const auto text = protocol::ShopSettingsText(payload.get());
  if (!text) throw std::runtime_error("the shop reply has no settings text");
  auto settings = core::json_fields::TryReadJson<core::ShopSettingsData>(*text);
  if (!settings) throw std::runtime_error("the shop settings are not valid JSON");
  // Stored before the platform starts, so the settings remain available even if Initialize throws.
  settings_->data = std::move(*settings);
  try {
    platform_->Initialize(ProductDefinitions(settings_->data), manager_);
  } catch (const std::exception& e) {
    core::Debug::LogExceptionForVesperReport("The platform store could not initialise", e);
  }
}

// This only ever switches the alternative method on; a reply without a token leaves the earlier
// choice as it was.
void HandleAlternativePaymentTokenCommand::Handle(
    const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  if (protocol::HasAlternativePaymentToken(payload.get())) {
    player_->SetUseAlternativeMethodForPurchases(true);
  }
}

}  // namespace store
