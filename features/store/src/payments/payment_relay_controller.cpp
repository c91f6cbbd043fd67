/*
 * Runs one purchase at a time through a payment relay and finds out how it ended. Purchase creates
 * the payment, stores its id and lets Track poll the relay, while a return link or regained focus
 * can trigger one extra check through CheckAfterReturn. These coroutines share the in-progress
 * flag, the payment id and the callbacks, so each remembers the generation it began with and tests
 * it after a wait. SuccessPath and FailurePath are where a started purchase is closed.
 */
#include "store/payments/payment_relay_controller.h"

#include <utility>

#include "engine/log.h"
#include "engine/secret.h"

namespace store {
namespace {

// A local static is created on first use, so logging doesn't depend on the order in which globals
// are initialized.
const engine::Logger& Log() {
  static const engine::Logger log = engine::Log::Channel(engine::log_channels::kStore);
  return log;
}

// Runs a callback that a caller gave; what it throws is the caller's fault, never ours.
void Call(const PaymentCallback& callback, const PaymentResult& result) {
  // Callers may leave a callback out, and several overloads below pass an empty one.
  if (!callback) return;
  try {
    callback(result);
  } catch (...) {
    engine::LogCurrentException(engine::log_channels::kStore, "purchase callback");
  }
}

}  // namespace

// Compares the part between the first and a possible second question mark with "payment". So
// "x?payment" and "x?payment?y=1" match, but "x?payment&y=1" doesn't.
bool IsPaymentReturnLink(std::string_view url) {
  const auto first = url.find('?');
  if (first == std::string_view::npos) return false;
  const auto next = url.find('?', first + 1);
  const auto query = url.substr(
      first + 1, next == std::string_view::npos ? std::string_view::npos : next - first - 1);
  return query == "payment";
}

PaymentRelayController::PaymentRelayController(std::shared_ptr<IPaymentRelay> relay,
                                               std::shared_ptr<IFrameAwaiter> awaiter,
                                               std::shared_ptr<IApplicationFocus> focus,
                                               std::shared_ptr<IReturnLinks> links,
                                               PaymentTrackingSettings settings)
    : relay_(std::move(relay)),
      awaiter_(std::move(awaiter)),
      focus_(std::move(focus)),
      links_(std::move(links)),
      settings_(settings) {}

PaymentRelayController::~PaymentRelayController() {
  // Subscriptions go first, so no focus or link event can start another check while the scope is
  // being cancelled.
  Dispose();
  scope_.Cancel();  // no coroutine of ours resumes into a destroyed controller
}

// Focus and links are both optional. Without them the outcome is found by polling alone.
void PaymentRelayController::Initialize() {
  if (focus_) {
    subscriptions_.Add(focus_->FocusChanges().Subscribe(
        [this](const bool& has_focus) { OnFocusChanged(has_focus); }));
  }
  if (links_) {
    subscriptions_.Add(
        links_->ReturnLinks().Subscribe([this](const std::string& url) { OnReturnLink(url); }));
  }
}

// Stops the focus and link events only. A purchase that is already running goes on polling, as its
// scope is cancelled in the destructor.
void PaymentRelayController::Dispose() {
  subscriptions_.Dispose();
}

// Returns at once; the result is dropped and the outcome arrives through the callbacks. The empty
// token means the caller can't cancel it that way.
void PaymentRelayController::InitiatePurchase(std::string product_id, PaymentCallback on_success,
                                              PaymentCallback on_fail) {
  engine::FireAndForget(
      Purchase(std::move(product_id), false, {}, std::move(on_success), std::move(on_fail), {}),
      "Relay purchase");
}

void PaymentRelayController::InitiatePurchase(std::string product_id, PaymentCallback on_result) {
  // No stored callbacks: the outcome reaches the one callback whichever path ends it.
  auto run = [](PaymentRelayController* self, std::string product,
                PaymentCallback callback) -> engine::Task<void> {
    // The lambda captures nothing and takes self and the arguments as parameters, because a
    // coroutine copies its parameters into its frame. Captures would live in the lambda object,
    // which is gone after this function returns.
    auto purchase = self->Purchase(std::move(product), false, {}, {}, {}, {});
    const PaymentResult result = co_await std::move(purchase);
    Call(callback, result);
  };
  engine::FireAndForget(run(this, std::move(product_id), std::move(on_result)), "Relay purchase");
}

// The awaitable form: the outcome is the returned result, and the caller's token reaches the relay
// calls and the waits.
engine::Task<PaymentResult> PaymentRelayController::InitiatePurchase(
    std::string product_id, engine::CancellationToken token) {
  return Purchase(std::move(product_id), false, std::move(token), {}, {}, {});
}

// There is no failure callback here, so a failed push purchase shows up only in the log. The
// payment id is handed over before polling begins.
void PaymentRelayController::InitiatePurchaseWithPushNotification(
    std::string product_id, PaymentCallback on_success,
    std::function<void(const std::string&)> on_payment_id) {
  engine::FireAndForget(Purchase(std::move(product_id), true, {}, std::move(on_success), {},
                                 std::move(on_payment_id)),
                        "Relay push purchase");
}

engine::Task<PaymentResult> PaymentRelayController::Purchase(
    std::string product_id, bool push, engine::CancellationToken token, PaymentCallback on_success,
    PaymentCallback on_fail, std::function<void(const std::string&)> on_payment_id) {
  // Ties the coroutine to scope_, which the destructor cancels. It must come before the other
  // waits, since members are used after each of them.
  co_await engine::BindToScope(scope_.Token());
  Log().Info("Purchasing {} through yookassa...", product_id);
  const PaymentResult failed = PaymentResult::Failed();
  // Refused before anything is stored, so a second request gets its own failure and leaves the
  // callbacks and generation of the running purchase intact.
  if (purchase_in_progress_) {
    Log().Info("Purchase already in progress. Returning...");
    Call(on_fail, failed);
    co_return failed;
  }
  purchase_in_progress_ = true;
  // Marks this purchase as the latest. If it runs as generation 4 and a new one starts as 5 during
  // a wait, the older coroutine can tell that the shared members are no longer its own.
  const std::uint64_t generation = ++generation_;
  on_purchase_success_ = std::move(on_success);
  on_purchase_fail_ = std::move(on_fail);

  creating_payment_type_ =
      push ? CreatingPaymentType::PushNotification : CreatingPaymentType::Request;
  // A named task: GCC 12 miscompiles a co_await inside a conditional expression.
  engine::Task<std::string> create =
      push ? relay_->CreatePaymentWithPushNotification(product_id, token)
           : relay_->Purchase(product_id, token);
  std::string id = co_await std::move(create);
  if (!IsCurrent(generation)) {
    // Cancelled while it was being created: a newer purchase may own the controller now.
    co_return failed;
  }
  payment_id_ = id;
  // An empty id is how the relay's answer says that no payment was created, so there is nothing to
  // poll.
  if (id.empty()) {
    Log().Warn("Purchase failed. Returning...");
    FailurePath(failed);
    co_return failed;
  }
  if (on_payment_id) on_payment_id(id);

  auto track = Track(generation, token);
  const PaymentResult result = co_await std::move(track);
  // After a newer purchase has begun, the stored callbacks belong to it and must not be run with
  // this result.
  if (generation == generation_) {
    if (result.status) {
      SuccessPath(result);
    } else {
      FailurePath(result);
    }
  }
  co_return result;
}

// Polls until the payment is canceled or succeeded, or the budget runs out. The budget counts
// reads, not seconds: with 10 reads and an interval of 3 seconds, it gives up after about 30
// seconds plus the time of the requests. A budget of zero fails without asking the relay.
engine::Task<PaymentResult> PaymentRelayController::Track(std::uint64_t generation,
                                                          engine::CancellationToken token) {
  int budget = settings_.poll_budget;
  while (IsCurrent(generation) && budget > 0) {
    auto wait = awaiter_->Wait(settings_.poll_interval_seconds, token);
    co_await std::move(wait);
    if (token.IsCancelled()) {
      Log().Info("Operation cancelled");
      co_return PaymentResult::Failed();
    }
    --budget;
    // The purchase may have ended during the wait. payment_id_ is shared, so reading on could ask
    // about the payment of a newer purchase.
    if (!IsCurrent(generation)) break;
    auto read = relay_->GetPayment(payment_id_, token);
    const auto payment = co_await std::move(read);
    // A failed read is not a failed payment. It uses up one unit of the budget, and the next round
    // asks again.
    if (!payment) continue;
    if (payment->status == PaymentStatus::canceled) co_return PaymentResult::Failed();
    // Succeeded ends the polling, but FromData also looks at the paid flag, so the result can
    // still be a failure.
    if (payment->status == PaymentStatus::succeeded) co_return PaymentResult::FromData(*payment);
  }
  co_return PaymentResult::Failed();
}

void PaymentRelayController::OnReturnLink(const std::string& url) {
  if (!IsPaymentReturnLink(url)) return;
  Log().Info("Yookassa - OnDeepLinkActivated: {}", engine::Secret::Link(url));
  engine::FireAndForget(CheckAfterReturn(), "Relay check after a return");
}

// Acts only on regaining focus during a purchase of the Request type. A push purchase is left to
// the polling, so switching windows doesn't end it.
void PaymentRelayController::OnFocusChanged(bool has_focus) {
  if (!has_focus || !purchase_in_progress_ ||
      creating_payment_type_ != CreatingPaymentType::Request) {
    return;
  }
  Log().Info("Yookassa - deeplink url: ");  // the desktop has no launch intent to name
  engine::FireAndForget(CheckAfterReturn(), "Relay check after a return");
}

// A single read decides. A succeeded payment takes the success path; any other status, pending
// included, or no answer at all ends the purchase as failed.
engine::Task<void> PaymentRelayController::CheckAfterReturn() {
  co_await engine::BindToScope(scope_.Token());
  if (!purchase_in_progress_) co_return;
  // Taken before the read, so that the answer can be matched to the purchase it was asked for.
  const std::uint64_t generation = generation_;
  auto read = relay_->GetPayment(payment_id_, {});
  const auto payment = co_await std::move(read);
  if (!IsCurrent(generation)) co_return;  // ended (or replaced) while we asked
  if (payment && payment->status == PaymentStatus::succeeded) {
    SuccessPath(PaymentResult::FromData(*payment));
  } else {
    Cancel();
  }
}

// Does nothing when no purchase is running. It ends the purchase locally and sends nothing to the
// relay.
void PaymentRelayController::Cancel() {
  if (purchase_in_progress_) FailurePath(PaymentResult::Failed());
}

// Independent of the running purchase: it takes its own id and changes no shared state. Only the
// status counts here, not the paid flag, and a failed read gives false.
engine::Task<bool> PaymentRelayController::CheckForPaymentPaid(std::string payment_id,
                                                               engine::CancellationToken token) {
  co_await engine::BindToScope(scope_.Token());
  auto read = relay_->GetPayment(std::move(payment_id), token);
  const auto payment = co_await std::move(read);
  co_return payment && payment->status == PaymentStatus::succeeded;
}

// All state is cleared before the callback runs, so the callback may start the next purchase at
// once. Clearing it afterwards would wipe the new purchase's flag and callbacks.
void PaymentRelayController::SuccessPath(const PaymentResult& result) {
  Log().Info("Purchase successful");
  on_purchase_fail_ = nullptr;
  purchase_in_progress_ = false;
  PaymentCallback callback = std::exchange(on_purchase_success_, nullptr);
  Call(callback, result);
}

void PaymentRelayController::FailurePath(const PaymentResult& result) {
  Log().Info("Purchase failed");
  purchase_in_progress_ = false;
  // Taking the callback out of its slot means it can't run twice, even if a second path reaches
  // this point for the same purchase.
  PaymentCallback callback = std::exchange(on_purchase_fail_, nullptr);
  on_purchase_success_ = nullptr;
  Call(callback, result);
}

}  // namespace store
