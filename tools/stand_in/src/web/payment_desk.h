#pragma once
// The payment relay: payments created for a product, read, cancelled and listed, fiscal
// receipts, and the provider's confirmation page where a buyer pays or gives up. A payment is
// "pending" until its plan, the page, a cancel or the test settles it. Any thread: one lock
// guards the payments.

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "stand_in/web_types.h"
#include "web/web_reply.h"

namespace stand_in::web {

struct PaymentDeskSettings {
  std::map<std::string, std::string> prices;
  std::string default_price;
  std::string currency;
  PaymentPlan plan;
  std::string confirmation_base;  // BaseUrl() + kPaymentConfirmationPath
  // A payment newly settled as succeeded and paid (uid, product id, payment id); called
  // under the desk's lock, so it must not call back into the desk.
  std::function<void(const std::string&, const std::string&, const std::string&)> on_paid;
};

class PaymentDesk {
 public:
  explicit PaymentDesk(PaymentDeskSettings settings) : settings_(std::move(settings)) {}

  // A request under one of the two relay endpoints; `rest` is the path after it.
  WebReply Relay(const std::string& method, bool push, const std::string& rest,
                 const std::string& body);
  // GET kPaymentConfirmationPath + `rest`: "ID" (the page), "ID/pay" or "ID/cancel".
  WebReply Confirmation(const std::string& rest);

  void SetPlan(PaymentPlan plan);
  bool Settle(const std::string& id, bool succeed, bool paid);
  std::vector<PaymentRecord> Payments() const;
  std::optional<PaymentRecord> Payment(const std::string& id) const;

 private:
  struct Entry {
    PaymentRecord record;
    PaymentPlan plan;
    std::string amount;
    std::string created_at;
    std::string cancel_party;
    std::string cancel_reason;
  };

  WebReply Create(bool push, const std::string& body);
  WebReply Read(const std::string& id);
  WebReply Cancel(const std::string& id);
  WebReply List() const;
  WebReply Receipt(const std::string& body);
  nlohmann::json Object(const Entry& entry) const;
  void SettleLocked(Entry& entry, bool succeed, bool paid, const char* party, const char* reason);

  PaymentDeskSettings settings_;
  mutable std::mutex mutex_;
  std::map<std::string, Entry> payments_;
  std::vector<std::string> order_;  // ids in creation order
  int next_ = 1;
};

}  // namespace stand_in::web
