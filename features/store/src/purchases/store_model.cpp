/*
 * Tracks the one store action that a purchase is waiting for, and turns failure reasons into text.
 * Begin opens a wait for a product and returns a handle, Complete delivers a result if the product
 * matches, and End closes the wait if the handle is still current. A newer Begin makes older
 * handles stale.
 */
#include "store/purchases/store_model.h"

namespace store {

StoreActionSource::Handle StoreActionSource::Begin(std::string product_id,
                                                   const engine::CancellationToken& token) {
  // The new handle first: the waiter the replacement cancels resumes inside Initialize, and its
  // clean-up must find the source no longer its own.
  current_ = ++next_;
  product_id_ = std::move(product_id);
  source_.Initialize(token);
  return current_;
}

// Returns false when nothing is waiting or the result belongs to another product, so a late result
// for product A cannot finish a wait for B.
bool StoreActionSource::Complete(const std::string& product_id, StoreActions action) {
  if (!source_.WaitForAction() || product_id != product_id_) return false;
  return source_.TrySetResult(action);
}

void StoreActionSource::End(Handle handle) {
  // If wait 1 was replaced by wait 2, End(1) returns here and leaves the newer wait untouched.
  if (handle != current_) return;
  current_ = 0;
  product_id_.clear();
  source_.Dispose();
}

const char* NameOf(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
      return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
      return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
      return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
      return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
      return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
      return "Unknown";
  }
  return "Unknown";
}

}  // namespace store
