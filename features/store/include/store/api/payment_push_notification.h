#pragma once
// What other features may watch of a purchase whose payment the relay creates for a push
// notification (no page is opened; the payment completes outside the application). Bound
// project-wide by the store installer. Frame loop only.

#include <string>

#include "engine/reactive/observable.h"
#include "engine/reactive/unit.h"

namespace store {

class IPaymentPushNotificationModelReactive {
 public:
  virtual ~IPaymentPushNotificationModelReactive() = default;
  // Each push purchase as it starts.
  virtual engine::Observable<engine::Unit> Started() const = 0;
  // The product of the running (or last) push purchase; empty before the first.
  virtual std::string ProductId() const = 0;
  // Each payment id the relay reports for it.
  virtual engine::Observable<std::string> RetrievedPaymentId() const = 0;
  // Its payment completed.
  virtual engine::Observable<engine::Unit> Success() const = 0;
};

}  // namespace store
