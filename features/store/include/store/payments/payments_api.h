#pragma once
// The payment relay's HTTP client. Frame loop only.
//
// Every exchange reports its failures only as "no payment" (or an empty id) and one log line:
// "Error: <status>" for a non-2xx reply, "Exception: <why>" for anything else (no connection,
// a time-out, a reply that is not a payment object, an unknown status, a cancelled token). It
// never raises an error to its caller and never retries. The customer e-mail and the
// confirmation address are masked in the log.

#include <memory>
#include <optional>
#include <string>

#include "core/commands/open_url_command.h"
#include "core/web_service/web_service_client.h"
#include "engine/cancellation.h"
#include "engine/task.h"
#include "store/payments/payment_data.h"
#include "store/payments/payments_config.h"

namespace store {

// What the purchase controller asks of the relay.
class IPaymentRelay {
 public:
  virtual ~IPaymentRelay() = default;
  // Creates an ordinary payment and opens its confirmation page: the payment id, or empty.
  virtual engine::Task<std::string> Purchase(std::string product_id,
                                             engine::CancellationToken token) = 0;
  // Creates a payment for a push purchase (no page is opened): the payment id, or empty.
  virtual engine::Task<std::string> CreatePaymentWithPushNotification(
      std::string product_id, engine::CancellationToken token) = 0;
  // `undefined` when the payment cannot be read.
  virtual engine::Task<PaymentStatus> GetPaymentStatus(std::string id,
                                                       engine::CancellationToken token) = 0;
  virtual engine::Task<std::optional<PaymentData>> GetPayment(std::string id,
                                                              engine::CancellationToken token) = 0;
  virtual engine::Task<std::optional<PaymentData>> Cancel(std::string id,
                                                          engine::CancellationToken token) = 0;
};

class PaymentsApi final : public IPaymentRelay {
 public:
  PaymentsApi(std::shared_ptr<core::IWebServiceClient> web_service,
              std::shared_ptr<core::IUrlOpener> url_opener, PaymentsConfig config)
      : web_service_(std::move(web_service)),
        url_opener_(std::move(url_opener)),
        config_(std::move(config)) {}

  engine::Task<std::string> Purchase(std::string product_id,
                                     engine::CancellationToken token) override;
  engine::Task<std::string> CreatePaymentWithPushNotification(
      std::string product_id, engine::CancellationToken token) override;
  engine::Task<PaymentStatus> GetPaymentStatus(std::string id,
                                               engine::CancellationToken token) override;
  engine::Task<std::optional<PaymentData>> GetPayment(std::string id,
                                                      engine::CancellationToken token) override;
  engine::Task<std::optional<PaymentData>> Cancel(std::string id,
                                                  engine::CancellationToken token) override;

  // POSTs {"product_id", "uid", "customer_mail", "return_url"} to `end_point`.
  engine::Task<std::optional<PaymentData>> CreatePayment(std::string end_point,
                                                         std::string product_id,
                                                         std::string return_url,
                                                         engine::CancellationToken token);
  // Opens the payment's confirmation page in the system browser, when it has one.
  void Checkout(const PaymentData& payment);
  // Lists the payments (only logged).
  engine::Task<void> GetPayments(engine::CancellationToken token);
  // Posts the fiscal receipt of a succeeded payment.
  engine::Task<void> CreateReceipt(std::string id, engine::CancellationToken token);
  std::string GetReturnUrl() const { return config_.return_url; }
  std::string GetReturnUrlForPushNotification() const { return {}; }

  // The bodies as sent, members in order.
  std::string PaymentRequestBody(const std::string& product_id, const std::string& return_url,
                                 const std::string& email) const;
  static std::string ReceiptBody(const PaymentData& payment, const std::string& email);

 private:
  // Sends and reads the reply as a payment; logs as the exchange wants.
  engine::Task<std::optional<PaymentData>> Exchange(bool post, std::string path, std::string body,
                                                    bool log_body, engine::CancellationToken token);
  std::string Email() const;

  std::shared_ptr<core::IWebServiceClient> web_service_;
  std::shared_ptr<core::IUrlOpener> url_opener_;
  PaymentsConfig config_;
};

}  // namespace store
