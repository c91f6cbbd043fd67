#pragma once
// A scripted payment relay and a frame-time awaiter on a virtual clock, for the purchase
// controller's tests. Frame loop only.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/completion_source.h"
#include "engine/frame_loop.h"
#include "engine/reactive/subject.h"
#include "engine/task_delays.h"
#include "store/payments/payment_relay_controller.h"

namespace store::testing {

inline PaymentData Payment(std::string id, PaymentStatus status, bool paid = false) {
  PaymentData payment;
  payment.id = std::move(id);
  payment.status = status;
  payment.paid = paid;
  payment.amount = {"149.50", "RUB"};
  return payment;
}

class FakeRelay final : public IPaymentRelay {
 public:
  // The id each create gives, in turn (empty: no payment); then "p<n>".
  std::vector<std::string> create_ids;
  // While set, a create waits for Release().
  bool hold_create = false;
  // What a read of a payment gives, by id; missing: no payment.
  std::map<std::string, std::optional<PaymentData>> payments;
  std::vector<std::string> reads;    // ids read, in order
  std::vector<std::string> creates;  // "push:" or "page:" + product

  engine::Task<std::string> Purchase(std::string product, engine::CancellationToken) override {
    return Create("page:" + product);
  }
  engine::Task<std::string> CreatePaymentWithPushNotification(std::string product,
                                                              engine::CancellationToken) override {
    return Create("push:" + product);
  }
  engine::Task<PaymentStatus> GetPaymentStatus(std::string id, engine::CancellationToken) override {
    const auto found = payments.find(id);
    return engine::Task<PaymentStatus>::FromResult(found != payments.end() && found->second
                                                       ? found->second->status
                                                       : PaymentStatus::undefined);
  }
  engine::Task<std::optional<PaymentData>> GetPayment(std::string id,
                                                      engine::CancellationToken) override {
    reads.push_back(id);
    const auto found = payments.find(id);
    return engine::Task<std::optional<PaymentData>>::FromResult(
        found != payments.end() ? found->second : std::nullopt);
  }
  engine::Task<std::optional<PaymentData>> Cancel(std::string, engine::CancellationToken) override {
    return engine::Task<std::optional<PaymentData>>::FromResult(std::nullopt);
  }

  // Answers the held creates, the newest first: an older create's answer comes late.
  void Release() {
    auto held = std::move(held_);
    for (auto it = held.rbegin(); it != held.rend(); ++it) it->first.TrySetResult(it->second);
  }

 private:
  engine::Task<std::string> Create(std::string what) {
    creates.push_back(what);
    const std::size_t n = creates.size();
    std::string id = n <= create_ids.size() ? create_ids[n - 1] : "p" + std::to_string(n);
    if (!hold_create) return engine::Task<std::string>::FromResult(id);
    held_.emplace_back(engine::TaskCompletionSource<std::string>(), id);
    return held_.back().first.Task();
  }
  std::vector<std::pair<engine::TaskCompletionSource<std::string>, std::string>> held_;
};

// Scaled frame time on the test's loop; focus and links raised by hand.
class FakePlatform final : public IFrameAwaiter, public IApplicationFocus, public IReturnLinks {
 public:
  explicit FakePlatform(engine::FrameLoop& loop) : loop_(loop) {}
  int waits = 0;
  engine::Task<void> Wait(double seconds, engine::CancellationToken token) override {
    ++waits;
    return WaitOn(loop_, seconds, std::move(token));
  }
  engine::Observable<bool> FocusChanges() const override { return focus.AsObservable(); }
  engine::Observable<std::string> ReturnLinks() const override { return links.AsObservable(); }
  std::string CurrentLink() const override { return current_link; }
  engine::Subject<bool> focus;
  engine::Subject<std::string> links;
  std::string current_link;

 private:
  static engine::Task<void> WaitOn(engine::FrameLoop& loop, double seconds,
                                   engine::CancellationToken token) {
    try {
      auto delay = engine::Delay(loop, engine::Seconds(seconds), token);
      co_await std::move(delay);
    } catch (const engine::TaskCancelled&) {
    }
  }
  engine::FrameLoop& loop_;
};

}  // namespace store::testing
