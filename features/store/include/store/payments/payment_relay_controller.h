#pragma once
// The purchase controller of the payment relay: one purchase at a time, created at the relay,
// confirmed in the system browser, then followed until it has succeeded or been cancelled, the
// player comes back to the application, or 600 polls (one per second of frame time) have
// passed. Frame loop only.
//
// Purchase states: idle -> creating (the create request) -> tracking (polls) -> idle through
// the success path or the failure path. Each path clears the in-progress flag and forgets the
// callbacks before calling the one it takes, so a caller's callback runs at most once. A
// purchase started while another runs fails at once through its own failure callback.
//
// Every purchase has a generation number. A create reply, a poll or a check after a return
// that belongs to an older purchase (cancelled, then a new one started before the old loop's
// next turn) ends quietly: it never adopts, ends or calls back the newer purchase.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/cancellation.h"
#include "engine/disposable.h"
#include "engine/reactive/observable.h"
#include "engine/task.h"
#include "store/payments/payment_data.h"
#include "store/payments/payments_api.h"

namespace store {

// Waits on frame time (the engine's scaled frame delta): completes once the time has passed
// or the token is cancelled, never with an error.
class IFrameAwaiter {
 public:
  virtual ~IFrameAwaiter() = default;
  virtual engine::Task<void> Wait(double seconds, engine::CancellationToken token) = 0;
};

// The application's focus (true: gained) and the links the platform reopens it with.
class IApplicationFocus {
 public:
  virtual ~IApplicationFocus() = default;
  virtual engine::Observable<bool> FocusChanges() const = 0;
};
class IReturnLinks {
 public:
  virtual ~IReturnLinks() = default;
  virtual engine::Observable<std::string> ReturnLinks() const = 0;
  // The link the application was last opened with; empty when none.
  virtual std::string CurrentLink() const = 0;
};

enum class CreatingPaymentType { Request = 0, PushNotification = 1 };

using PaymentCallback = std::function<void(const PaymentResult&)>;

class IPaymentRelayController {
 public:
  virtual ~IPaymentRelayController() = default;
  // Subscribes to focus changes and return links; Dispose unsubscribes.
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  // The purchase of a product; exactly one of the callbacks runs, once.
  virtual void InitiatePurchase(std::string product_id, PaymentCallback on_success,
                                PaymentCallback on_fail) = 0;
  // The same with one callback for either outcome.
  virtual void InitiatePurchase(std::string product_id, PaymentCallback on_result) = 0;
  // The same as a task: the outcome when the purchase ends.
  virtual engine::Task<PaymentResult> InitiatePurchase(std::string product_id,
                                                       engine::CancellationToken token) = 0;
  // A payment created for a push purchase (no page is opened); `on_payment_id` hears the id.
  virtual void InitiatePurchaseWithPushNotification(
      std::string product_id, PaymentCallback on_success,
      std::function<void(const std::string&)> on_payment_id) = 0;
  // Fails the running purchase, if any.
  virtual void Cancel() = 0;
  // True when the relay reports the payment succeeded; every failure is false.
  virtual engine::Task<bool> CheckForPaymentPaid(std::string payment_id,
                                                 engine::CancellationToken token) = 0;
};

// Whether a link brings the buyer back from the confirmation page: the text between its first
// "?" and the next "?" (or the end) is exactly "payment".
bool IsPaymentReturnLink(std::string_view url);

struct PaymentTrackingSettings {
  int poll_budget = 600;
  double poll_interval_seconds = 1.0;
};

class PaymentRelayController final : public IPaymentRelayController {
 public:
  PaymentRelayController(std::shared_ptr<IPaymentRelay> relay,
                         std::shared_ptr<IFrameAwaiter> awaiter,
                         std::shared_ptr<IApplicationFocus> focus,
                         std::shared_ptr<IReturnLinks> links,
                         PaymentTrackingSettings settings = {});
  ~PaymentRelayController() override;

  void Initialize() override;
  void Dispose() override;
  void InitiatePurchase(std::string product_id, PaymentCallback on_success,
                        PaymentCallback on_fail) override;
  void InitiatePurchase(std::string product_id, PaymentCallback on_result) override;
  engine::Task<PaymentResult> InitiatePurchase(std::string product_id,
                                               engine::CancellationToken token) override;
  void InitiatePurchaseWithPushNotification(
      std::string product_id, PaymentCallback on_success,
      std::function<void(const std::string&)> on_payment_id) override;
  void Cancel() override;
  engine::Task<bool> CheckForPaymentPaid(std::string payment_id,
                                         engine::CancellationToken token) override;

  bool PurchaseInProgress() const { return purchase_in_progress_; }
  const std::string& PaymentId() const { return payment_id_; }

  // The platform's handlers, public for the host.
  void OnReturnLink(const std::string& url);
  void OnFocusChanged(bool has_focus);

 private:
  engine::Task<PaymentResult> Purchase(std::string product_id, bool push,
                                       engine::CancellationToken token, PaymentCallback on_success,
                                       PaymentCallback on_fail,
                                       std::function<void(const std::string&)> on_payment_id);
  engine::Task<PaymentResult> Track(std::uint64_t generation, engine::CancellationToken token);
  engine::Task<void> CheckAfterReturn();
  void SuccessPath(const PaymentResult& result);
  void FailurePath(const PaymentResult& result);
  bool IsCurrent(std::uint64_t generation) const {
    return purchase_in_progress_ && generation == generation_;
  }

  std::shared_ptr<IPaymentRelay> relay_;
  std::shared_ptr<IFrameAwaiter> awaiter_;
  std::shared_ptr<IApplicationFocus> focus_;
  std::shared_ptr<IReturnLinks> links_;
  PaymentTrackingSettings settings_;

  bool purchase_in_progress_ = false;
  std::uint64_t generation_ = 0;
  std::string payment_id_;
  CreatingPaymentType creating_payment_type_ = CreatingPaymentType::Request;
  PaymentCallback on_purchase_success_;
  PaymentCallback on_purchase_fail_;

  engine::CompositeDisposable subscriptions_;
  engine::CancellationSource scope_;  // cancelled when the controller goes
};

}  // namespace store
