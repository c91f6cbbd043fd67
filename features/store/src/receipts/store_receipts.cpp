/*
 * Sends store receipts to the server and settles them by its answer. ParseStoreReceipt reduces a
 * purchase receipt to a queue element, StoreReceiptWebRequest posts that element, and the reply
 * body travels as a ReceiptResponseSignal to HandleReceiptRequestCommand. The command removes a
 * receipt that was accepted or finally refused; other outcomes leave it in the queue.
 */
#include "store/receipts/store_receipts.h"

#include "engine/log.h"
#include "engine/task.h"

namespace store {
namespace {

engine::Logger Log() {
  return engine::Log::Channel(engine::log_channels::kStore);
}

// A missing member and one that is not a string both come back as an empty string, so callers need
// a single test.
std::string StringMember(const Receipt& object, std::string_view name) {
  const Receipt* value = FindMemberNoCase(object, name);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

}  // namespace

std::optional<Receipt> ParseStoreReceipt(const std::string& text) {
  const Receipt parsed = Receipt::parse(text, nullptr, false);
  if (!parsed.is_object()) return std::nullopt;
  const std::string transaction = StringMember(parsed, "TransactionID");
  // The transaction id is what a later reply is matched by, so a receipt without it is unusable.
  // Store and Payload may be empty.
  if (transaction.empty()) return std::nullopt;
  Receipt element = Receipt::object();
  element["Store"] = StringMember(parsed, "Store");
  element["Payload"] = StringMember(parsed, "Payload");
  element["TransactionID"] = transaction;
  return element;
}

// The body takes its values from the stored element and adds the current user. An element with
// TransactionID "t1" is sent with transactionId "t1", the same member name that the reply is read
// by.
std::string StoreReceiptBody(const Receipt& element, const std::string& user_id) {
  Receipt body = Receipt::object();
  body["uid"] = user_id;
  body["game"] = "tessoria";
  body["transactionId"] = StringMember(element, "TransactionID");
  body["store"] = StringMember(element, "Store");
  body["receipt"] = StringMember(element, "Payload");
  return body.dump();
}

std::optional<StoreReceiptResponseData> ReadStoreReceiptResponse(const std::string& text) {
  const Receipt reply = Receipt::parse(text, nullptr, false);
  if (!reply.is_object()) return std::nullopt;
  return StoreReceiptResponseData{StringMember(reply, "cmd"), StringMember(reply, "status"),
                                  StringMember(reply, "transactionId"), StringMember(reply, "msg")};
}

// Refusal needs status "ERR" and one of two exact messages. For example, "ERR" with "Invalid
// signature" is Refused, while "ERR" with different text is Retry, so an unfamiliar error does not
// discard a receipt.
ReceiptVerdict VerdictOf(const StoreReceiptResponseData& reply) {
  if (reply.cmd != "receipt" && reply.cmd != "vip") return ReceiptVerdict::NotOurs;
  if (reply.status == "OK") return ReceiptVerdict::Accepted;
  if (reply.status == "ERR" &&
      (reply.msg == "Not valid receipt" || reply.msg == "Invalid signature"))
    return ReceiptVerdict::Refused;
  return ReceiptVerdict::Retry;
}

void StoreReceiptWebRequest::Post(const Receipt& element) {
  core::WebServiceCall call;
  call.timeout = settings_->post_timeout;
  // The lambda captures nothing because captures would die with the lambda object while the
  // coroutine is suspended. Parameters live in the coroutine's own frame.
  auto exchange = [](std::shared_ptr<core::IWebServiceClient> web,
                     std::shared_ptr<engine::SignalBus> bus, std::weak_ptr<int> alive,
                     std::string body, core::WebServiceCall call) -> engine::Task<void> {
    const core::WebServiceReply reply =
        co_await web->Post(kStoreReceiptPath, std::move(body), call);
    // An expired token means the request object is gone, so the reply is dropped instead of being
    // fired on the bus.
    if (alive.expired()) co_return;
    // A failed delivery fires no signal and so leaves the queue alone; the receipt can go out
    // again with a later post.
    if (!reply.Ok()) {
      Log().Info("Store receipt not delivered: {}", reply.message);
      co_return;
    }
    ReceiptResponseSignal signal{reply.body};
    bus->Fire(signal);
  };
  engine::FireAndForget(
      exchange(web_, bus_, alive_, StoreReceiptBody(element, client_->GetUserId()), call),
      "StoreReceiptWebRequest");
}

core::ExecutionResult HandleReceiptRequestCommand::Execute(std::string response) {
  const auto reply = ReadStoreReceiptResponse(response);
  if (!reply) return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  switch (VerdictOf(*reply)) {
    case ReceiptVerdict::NotOurs:
      return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
    case ReceiptVerdict::Accepted:
      queue_->Remove(reply->transaction_id);
      break;
    case ReceiptVerdict::Refused:
      // Warns just when a receipt was really removed, so a repeated refusal of the same
      // transaction stays quiet.
      if (queue_->Remove(reply->transaction_id)) {
        Log().Warn("Store receipt refused ({}): dropped", reply->msg);
      }
      break;
    // Success here means that the reply was understood, not that the receipt is settled.
    case ReceiptVerdict::Retry:
      break;
  }
  return core::ExecutionResult::Success();
}

}  // namespace store
