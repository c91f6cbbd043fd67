/*
 * Creates payments over HTTP, hands their confirmation page to the url opener, reads their status,
 * cancels them and posts receipts. Calls that yield a payment go through Exchange, which turns an
 * HTTP error, a transport error and an unreadable reply alike into an empty optional; the cause is
 * only in the log. GetPayments and CreateReceipt's post use the web service directly and just log
 * what came back. Paths are joined to the configured end point as plain text, and nothing here
 * adds a slash between the two. Reply bodies pass through MaskedBody before they are logged.
 */
#include "store/payments/payments_api.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/log_mask.h"
#include "engine/secret.h"

namespace store {
namespace {

// The channel is looked up on the first call and then reused; C++ makes the initialisation of a
// local static safe against concurrent first calls.
const engine::Logger& Log() {
  static const engine::Logger log = engine::Log::Channel(engine::log_channels::kStore);
  return log;
}

// A reply as logged: the confirmation address is as good as a key to the payment, and the
// e-mail is the customer's.
std::string MaskedBody(const std::string& body) {
  // With exceptions switched off, bad JSON gives a discarded value and no throw. Such a body, an
  // HTML error page for example, has no fields to mask one by one, so it goes whole to MaskSecret.
  const auto value = nlohmann::json::parse(body, nullptr, false);
  if (value.is_discarded()) return engine::MaskSecret(body);
  return engine::MaskJson(value, {"confirmation_url", "email", "customer_mail"}).dump();
}

}  // namespace

// Without a provider the result is an empty string, and callers send it on as it is, in
// customer_mail or in the receipt's customer.
std::string PaymentsApi::Email() const {
  return config_.customer_email_provider ? config_.customer_email_provider->Get() : std::string();
}

// The uid comes from the configuration and not from the caller. dump() throws on text that is not
// valid UTF-8, so such input ends the call before a request is sent.
std::string PaymentsApi::PaymentRequestBody(const std::string& product_id,
                                            const std::string& return_url,
                                            const std::string& email) const {
  nlohmann::ordered_json body;
  body["product_id"] = product_id;
  body["uid"] = config_.client_uid;
  body["customer_mail"] = email;
  body["return_url"] = return_url;
  return body.dump();
}

// A single item of quantity 1 carries the full payment amount and the settlement repeats it, so
// both sides agree: a payment of 150 gives one item of 150 and one settlement of 150.
std::string PaymentsApi::ReceiptBody(const PaymentData& payment, const std::string& email) {
  nlohmann::ordered_json amount;
  amount["value"] = payment.amount.value;
  amount["currency"] = payment.amount.currency;
  nlohmann::ordered_json item;
  item["description"] = payment.description;
  item["quantity"] = 1;
  item["amount"] = amount;
  item["vat_code"] = "1";
  item["payment_mode"] = "full_payment";
  item["payment_subject"] = "commodity";
  item["country_of_origin_code"] = "RU";
  nlohmann::ordered_json settlement;
  settlement["type"] = "cashless";
  settlement["amount"] = amount;
  nlohmann::ordered_json body;
  // The double braces make an object with one key: the library reads a list of pairs that start
  // with a string as an object.
  body["customer"] = {{"email", email}};
  body["payment_id"] = payment.id;
  body["type"] = "payment";
  body["send"] = true;
  // array() is spelled out because a bare braced list may be read by the library as something
  // other than a one-element array.
  body["items"] = nlohmann::ordered_json::array({item});
  body["settlements"] = nlohmann::ordered_json::array({settlement});
  return body.dump();
}

// The path and body are taken by value, so they belong to the coroutine and stay valid while it is
// suspended. The log_body flag concerns successful replies only; failures are logged either way.
engine::Task<std::optional<PaymentData>> PaymentsApi::Exchange(bool post, std::string path,
                                                               std::string body, bool log_body,
                                                               engine::CancellationToken token) {
  core::WebServiceCall call;
  call.timeout = config_.timeout;
  call.accept_json = post;
  call.content_type = "application/json; charset=utf-8";
  // Named tasks: GCC 12 miscompiles temporaries and conditionals inside a co_await.
  engine::Task<core::WebServiceReply> exchange =
      post ? web_service_->Post(std::move(path), std::move(body), call, token)
           : web_service_->Get(std::move(path), call, token);
  const core::WebServiceReply reply = co_await std::move(exchange);
  // Tested ahead of the general failure check, so that the log shows the status number here and
  // the error name with its message for the rest.
  if (reply.error == core::WebServiceError::HttpStatus) {
    Log().Info("Error: {}", reply.status);
    co_return std::nullopt;
  }
  if (!reply.Ok()) {
    Log().Info("Exception: {} {}", core::ToString(reply.error), reply.message);
    co_return std::nullopt;
  }
  if (log_body) Log().Info("responseBody: {}", MaskedBody(reply.body));
  std::string why;
  // A reply that arrived intact can still fail to be a payment; the caller then gets the same
  // empty optional as after a network error.
  auto payment = ReadPaymentData(reply.body, &why);
  if (!payment) Log().Info("Exception: {}", why);
  co_return payment;
}

engine::Task<std::optional<PaymentData>> PaymentsApi::CreatePayment(
    std::string end_point, std::string product_id, std::string return_url,
    engine::CancellationToken token) {
  // Read once, so the address in the log line and the one in the request are the same.
  const std::string email = Email();
  Log().Info("Customer email [{}] will be used for request payment", engine::Secret::Email(email));
  auto exchange = Exchange(true, std::move(end_point),
                           PaymentRequestBody(product_id, return_url, email), true, token);
  co_return co_await std::move(exchange);
}

void PaymentsApi::Checkout(const PaymentData& payment) {
  const std::string& url = payment.confirmation.confirmation_url;
  // A payment without a confirmation address is still a created payment: nothing is opened, and
  // Purchase returns its id all the same.
  if (url.empty()) return;
  if (!engine::HttpClient::IsAllowedUrl(url) || url.rfind("http", 0) != 0) {
    Log().Warn("The confirmation address {} is not a web address: not opened",
               engine::Secret::Link(url));
    return;
  }
  url_opener_->OpenUrl(url);
}

// The returned id means that the payment exists, not that it is paid; the outcome has to be read
// later with GetPaymentStatus. An empty string means that creation failed. An address that
// Checkout refuses to open is not reported to the caller.
engine::Task<std::string> PaymentsApi::Purchase(std::string product_id,
                                                engine::CancellationToken token) {
  auto create = CreatePayment(config_.end_point, product_id, GetReturnUrl(), token);
  auto payment = co_await std::move(create);
  if (!payment) {
    Log().Warn("[Yookassa] Failed to create payment");
    co_return std::string();
  }
  Checkout(*payment);
  co_return payment->id;
}

// Unlike Purchase, this does not call Checkout, so the confirmation address in the reply is left
// unopened; the end point and the return address differ as well.
engine::Task<std::string> PaymentsApi::CreatePaymentWithPushNotification(
    std::string product_id, engine::CancellationToken token) {
  auto create =
      CreatePayment(config_.push_end_point, product_id, GetReturnUrlForPushNotification(), token);
  auto payment = co_await std::move(create);
  if (!payment) {
    Log().Warn("[Yookassa] Failed to create payment");
    co_return std::string();
  }
  co_return payment->id;
}

engine::Task<std::optional<PaymentData>> PaymentsApi::GetPayment(std::string id,
                                                                 engine::CancellationToken token) {
  if (id.empty()) co_return std::nullopt;  // the endpoint itself is not a payment
  // Encoding keeps the id inside one path segment: an id such as "a/b" must not turn into two
  // segments and address something else.
  auto exchange =
      Exchange(false, config_.end_point + core::EncodePathSegment(id), {}, false, token);
  co_return co_await std::move(exchange);
}

// The undefined status also stands for an empty id, a failed request or an unreadable reply, so it
// does not prove that the payment itself failed.
engine::Task<PaymentStatus> PaymentsApi::GetPaymentStatus(std::string id,
                                                          engine::CancellationToken token) {
  auto read = GetPayment(std::move(id), token);
  auto payment = co_await std::move(read);
  co_return payment ? payment->status : PaymentStatus::undefined;
}

// An empty result does not prove that the payment is still active: a timeout can strike after the
// service has acted. The body is an empty JSON object because Exchange declares the content as
// JSON.
engine::Task<std::optional<PaymentData>> PaymentsApi::Cancel(std::string id,
                                                             engine::CancellationToken token) {
  if (id.empty()) co_return std::nullopt;
  auto exchange =
      Exchange(true, config_.end_point + "payments/" + core::EncodePathSegment(id) + "/cancel",
               "{}", true, token);
  co_return co_await std::move(exchange);
}

engine::Task<void> PaymentsApi::GetPayments(engine::CancellationToken token) {
  core::WebServiceCall call;
  call.timeout = config_.timeout;
  auto list = web_service_->Get(config_.end_point + "payments", call, token);
  const core::WebServiceReply reply = co_await std::move(list);
  if (reply.error == core::WebServiceError::HttpStatus) {
    Log().Info("Error: {}", reply.status);
  } else if (!reply.Ok()) {
    Log().Info("Exception: {} {}", core::ToString(reply.error), reply.message);
  } else {
    Log().Info("responseBody: {}", MaskedBody(reply.body));
  }
}

// The payment is read afresh, so its status and amount come from the service and not from the
// caller. One that is still pending, or could not be read, ends here with a warning; nothing tries
// again later.
engine::Task<void> PaymentsApi::CreateReceipt(std::string id, engine::CancellationToken token) {
  auto read = GetPayment(std::move(id), token);
  auto payment = co_await std::move(read);
  if (!payment || payment->status != PaymentStatus::succeeded) {
    Log().Warn("[Yookassa] Failed to create receipt");
    co_return;
  }
  core::WebServiceCall call;
  call.timeout = config_.timeout;
  call.accept_json = true;
  call.content_type = "application/json; charset=utf-8";
  auto post = web_service_->Post(config_.end_point + "receipts", ReceiptBody(*payment, Email()),
                                 call, token);
  const core::WebServiceReply reply = co_await std::move(post);
  if (reply.error == core::WebServiceError::HttpStatus) {
    Log().Info("Error: {}", reply.status);
  } else if (!reply.Ok()) {
    Log().Info("Exception: {} {}", core::ToString(reply.error), reply.message);
  } else {
    Log().Info("Receipt: {}", MaskedBody(reply.body));
  }
}

}  // namespace store
