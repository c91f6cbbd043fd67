#pragma once
// What the payment relay's client is built with. Plain data.

#include <chrono>
#include <memory>
#include <string>

#include "store/payments/customer_email_provider.h"

namespace store {

struct PaymentsConfig {
  // Paths under the web service's host; each ends with "/" and every other path is appended.
  std::string end_point = "/yookassa/receipt/tessoria/";
  std::string push_end_point = "/yookassa/receipt_push/tessoria/";
  std::string client_uid;  // the device user id, sent as "uid"
  std::shared_ptr<ICustomerEmailProvider> customer_email_provider;
  // Where the provider sends the buyer's browser after the confirmation page.
  std::string return_url = "vesperdl://com.tessoria.client?payment";
  // Each relay exchange is given up after this long (the relay itself sets none).
  std::chrono::milliseconds timeout{15'000};
};

}  // namespace store
