/*
 * Makes signed receipts for finished rewarded adverts, queues them as JSON, posts them and acts on
 * the server's reply. One command adds a receipt to the queue, the web request posts an element
 * and fires the reply body as a signal, and a second command reads that reply. A receipt leaves
 * the queue by its signature once it is accepted or refused; any other reply leaves it there.
 */
#include "store/adverts/advert_reward_receipts.h"

#include <chrono>

#include "core/feature_signals/advert_signals.h"
#include "engine/log.h"
#include "engine/task.h"

namespace store {
namespace {

engine::Logger Log() {
  return engine::Log::Channel(engine::log_channels::kAds);
}

// A missing member and a value that is not a string both give an empty string, so callers test for
// empty.
std::string StringMember(const Receipt& object, std::string_view name) {
  const Receipt* value = FindMemberNoCase(object, name);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

std::int64_t SystemUnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// Keeps the low 32 bits: 2147483647 is the last second that stays positive, and the next one
// becomes -2147483648.
std::int32_t ReceiptTimeStamp(std::int64_t unix_seconds) {
  return static_cast<std::int32_t>(unix_seconds);
}

// Field order, commas and spelling all feed the hash, so any change gives a different signature.
// User u1, placement _free, time 100 and player 7 give
// "uid=u1,game=tessoria,provider=yandex,placement=_free,timestamp=100,playerid=7".
std::string ReceiptSigningText(const std::string& user_id, const std::string& placement,
                               std::int32_t time_stamp, int player_id) {
  return "uid=" + user_id + ",game=tessoria,provider=yandex,placement=" + placement + "," +
         "timestamp=" + std::to_string(time_stamp) + "," + "playerid=" + std::to_string(player_id);
}

RewardedAdsReceipt MakeRewardedAdsReceipt(const std::string& user_id, const std::string& placement,
                                          std::int32_t time_stamp, int player_id) {
  RewardedAdsReceipt receipt;
  receipt.placement = placement;
  // The stored time must be the one that was signed, so both come from the same argument.
  receipt.time_stamp = time_stamp;
  receipt.signature =
      core::ClientInfo::GetMD5(ReceiptSigningText(user_id, placement, time_stamp, player_id));
  return receipt;
}

// FromQueueElement reads these member names back, so a rename has to be made in both places.
Receipt ToQueueElement(const RewardedAdsReceipt& receipt) {
  Receipt element = Receipt::object();
  element["Provider"] = receipt.provider;
  element["Placement"] = receipt.placement;
  element["TimeStamp"] = receipt.time_stamp;
  element["Signature"] = receipt.signature;
  return element;
}

// Rejects an element without an integer time stamp or with an empty signature. A missing provider
// or placement is let through as an empty string.
std::optional<RewardedAdsReceipt> FromQueueElement(const Receipt& element) {
  const Receipt* stamp = FindMemberNoCase(element, "TimeStamp");
  if (!stamp || !stamp->is_number_integer()) return std::nullopt;
  const auto value = stamp->get<std::int64_t>();
  // Checked in 64 bits before narrowing; otherwise 4294967297 would quietly become 1.
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  RewardedAdsReceipt receipt;
  receipt.provider = StringMember(element, "Provider");
  receipt.placement = StringMember(element, "Placement");
  receipt.time_stamp = static_cast<std::int32_t>(value);
  receipt.signature = StringMember(element, "Signature");
  if (receipt.signature.empty()) return std::nullopt;
  return receipt;
}

// The player id is not sent as a field; it enters only through the signature.
std::string RewardedAdsReceiptBody(const RewardedAdsReceipt& receipt, const std::string& user_id) {
  Receipt body = Receipt::object();
  body["uid"] = user_id;
  body["game"] = "tessoria";
  body["provider"] = receipt.provider;
  body["placement"] = receipt.placement;
  body["timestamp"] = receipt.time_stamp;
  body["signature"] = receipt.signature;
  return body.dump();
}

std::optional<RewardedAdsReceiptResponseData> ReadReceiptResponse(const std::string& text) {
  // The last argument turns parse exceptions off. Malformed text gives a discarded value, which
  // the is_object check rejects along with arrays and bare values.
  const Receipt reply = Receipt::parse(text, nullptr, false);
  if (!reply.is_object()) return std::nullopt;
  return RewardedAdsReceiptResponseData{StringMember(reply, "cmd"), StringMember(reply, "status"),
                                        StringMember(reply, "signature"),
                                        StringMember(reply, "msg")};
}

// Only these two exact messages make a refusal final. An ERR with any other message, or an unknown
// status, means Retry, so the receipt is kept.
ReceiptVerdict VerdictOf(const RewardedAdsReceiptResponseData& reply) {
  if (reply.cmd != "adreward") return ReceiptVerdict::NotOurs;
  if (reply.status == "OK") return ReceiptVerdict::Accepted;
  if (reply.status == "ERR" &&
      (reply.msg == "Not valid receipt" || reply.msg == "Invalid signature"))
    return ReceiptVerdict::Refused;
  return ReceiptVerdict::Retry;
}

void RewardedAdsReceiptWebRequest::Post(const Receipt& element) {
  const auto receipt = FromQueueElement(element);
  // An element that cannot be read is skipped without a request and without touching the queue.
  if (!receipt) return;
  core::WebServiceCall call;
  call.timeout = settings_->post_timeout;
  // Everything is passed as a parameter, not captured: parameters are moved into the coroutine
  // frame, while captures would die with this local lambda when Post returns before the reply.
  auto exchange = [](std::shared_ptr<core::IWebServiceClient> web,
                     std::shared_ptr<engine::SignalBus> bus, std::weak_ptr<int> alive,
                     std::string body, core::WebServiceCall call) -> engine::Task<void> {
    const core::WebServiceReply reply =
        co_await web->Post(kRewardedAdsReceiptPath, std::move(body), call);
    // The owner may be destroyed during the wait; its expired token then drops the reply before
    // any signal is fired.
    if (alive.expired()) co_return;
    if (!reply.Ok()) {
      Log().Info("Advert-reward receipt not delivered: {}", reply.message);
      co_return;
    }
    core::RewardedAdReceiptResponseSignal signal{reply.body};
    bus->Fire(signal);
  };
  engine::FireAndForget(
      exchange(web_, bus_, alive_, RewardedAdsReceiptBody(*receipt, client_->GetUserId()), call),
      "RewardedAdsReceiptWebRequest");
}

core::ExecutionResult HandleRewardedAdFinishedCommand::Execute(std::string placement) {
  // A clock set in the settings takes the place of the system clock.
  const std::int64_t now =
      settings_->unix_seconds ? settings_->unix_seconds() : SystemUnixSeconds();
  const RewardedAdsReceipt receipt = MakeRewardedAdsReceipt(
      client_->GetUserId(), placement, ReceiptTimeStamp(now), player_->PlayerId());
  queue_->Add(ToQueueElement(receipt));
  return core::ExecutionResult::Success();
}

core::ExecutionResult HandleRewardedAdReceiptValidationCommand::Execute(std::string response) {
  const auto reply = ReadReceiptResponse(response);
  if (!reply) return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  switch (VerdictOf(*reply)) {
    case ReceiptVerdict::NotOurs:
      return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
    case ReceiptVerdict::Accepted:
      queue_->Remove(reply->signature);
      break;
    case ReceiptVerdict::Refused:
      // Warns only when Remove reports a hit, so a second refusal of the same receipt adds no log
      // line.
      if (queue_->Remove(reply->signature)) {
        Log().Warn("Advert-reward receipt refused ({}): dropped", reply->msg);
      }
      break;
    case ReceiptVerdict::Retry:
      break;
  }
  return core::ExecutionResult::Success();
}

}  // namespace store
