/*
 * Plays the payment provider from records held in memory. Relay picks a handler from the method
 * and path, while Confirmation serves the buyer's page. A new payment is pending and carries its
 * own copy of the plan; a read, a cancel, the page or Settle may then end it. Each of these checks
 * under the lock that it is still pending before calling SettleLocked, so a payment settles only
 * once. Object builds the JSON for the create, read, cancel and list answers.
 */
#include "web/payment_desk.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace stand_in::web {
namespace {

using nlohmann::json;

WebReply Error(int status, const std::string& code, const std::string& description) {
  return JsonReply(status, json{{"type", "error"}, {"code", code}, {"description", description}});
}

// UTC time, `ahead` seconds from now. Only whole seconds are formatted, so the milliseconds are a
// fixed .000.
std::string IsoNow(std::chrono::seconds ahead = {}) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) +
                          static_cast<std::time_t>(ahead.count());
  std::tm parts{};
  // gmtime_r fills the local `parts`, so threads do not share a buffer as they would with gmtime.
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000Z", &parts);
  return text;
}

std::string HtmlPage(const std::string& title, const std::string& content) {
  return "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + title +
         "</title></head><body><h1>" + title + "</h1>" + content + "</body></html>";
}

WebReply Html(int status, std::string page) {
  WebReply reply;
  reply.status = status;
  reply.content_type = "text/html; charset=utf-8";
  reply.body = std::move(page);
  return reply;
}

}  // namespace

WebReply PaymentDesk::Relay(const std::string& method, bool push, const std::string& rest,
                            const std::string& body) {
  constexpr std::string_view kCancelSuffix = "/cancel";
  if (method == "POST" && rest.empty()) return Create(push, body);
  // This test must stay ahead of the Read one below, which would take "payments" for a payment id.
  if (method == "GET" && rest == "payments") return List();
  if (method == "POST" && rest == "receipts") return Receipt(body);
  // The 9 is the length of "payments/". For "payments/ab/cancel" the size 18 exceeds 9 + 7, and
  // the id is the 18 - 9 - 7 = 2 characters from position 9, "ab". "payments//cancel" has exactly
  // 16 characters, so an empty id falls through to the 404.
  if (method == "POST" && rest.rfind("payments/", 0) == 0 &&
      rest.size() > 9 + kCancelSuffix.size() &&
      rest.compare(rest.size() - kCancelSuffix.size(), kCancelSuffix.size(), kCancelSuffix) == 0) {
    return Cancel(rest.substr(9, rest.size() - 9 - kCancelSuffix.size()));
  }
  if (method == "GET" && !rest.empty() && rest.find('/') == std::string::npos) return Read(rest);
  return Error(404, "not_found", "no such resource");
}

WebReply PaymentDesk::Create(bool push, const std::string& body) {
  const json request = ParseObject(body);
  const std::string* product = StringMember(request, "product_id");
  const std::string* uid = StringMember(request, "uid");
  const std::string* mail = StringMember(request, "customer_mail");
  const std::string* return_url = StringMember(request, "return_url");
  // Only the product must be non-empty; the other three need just be present. An empty return_url
  // makes Confirmation end on a page of its own instead of a redirect.
  if (!product || product->empty() || !uid || !mail || !return_url) {
    return Error(400, "invalid_request", "product_id, uid, customer_mail and return_url wanted");
  }
  std::lock_guard lock(mutex_);
  char id[40];
  // The counter alone makes ids unique and repeatable from run to run: the first is
  // "2f000001-000f-5000-8000-000000001eef", as 7919 is 0x1eef.
  std::snprintf(id, sizeof id, "2f%06x-000f-5000-8000-%012x", next_, next_ * 7919);
  ++next_;
  Entry entry;
  // Filled by position, so this list must follow the order of PaymentRecord's fields.
  entry.record = {id, *product, *uid, *mail, *return_url, push, "pending", false, 0, false};
  // Copied, so a later SetPlan leaves this payment's course unchanged.
  entry.plan = settings_.plan;
  const auto price = settings_.prices.find(*product);
  entry.amount = price != settings_.prices.end() ? price->second : settings_.default_price;
  entry.created_at = IsoNow();
  // The id goes into both containers under one lock; List and Payments rely on that when they look
  // up ids with at().
  order_.push_back(id);
  const auto& stored = payments_.emplace(id, std::move(entry)).first->second;
  return JsonReply(200, Object(stored));
}

WebReply PaymentDesk::Read(const std::string& id) {
  std::lock_guard lock(mutex_);
  const auto found = payments_.find(id);
  if (found == payments_.end()) return Error(404, "not_found", "no such payment");
  Entry& entry = found->second;
  ++entry.record.reads;
  // The read being answered counts too: with settle_on_read = 2 the first read shows "pending" and
  // the second already shows the outcome. Zero means that reading never settles the payment.
  if (entry.record.status == "pending" && entry.plan.settle_on_read > 0 &&
      entry.record.reads >= entry.plan.settle_on_read) {
    SettleLocked(entry, entry.plan.succeed, entry.plan.paid, "yoo_money",
                 "expired_on_confirmation");
  }
  return JsonReply(200, Object(entry));
}

WebReply PaymentDesk::Cancel(const std::string& id) {
  std::lock_guard lock(mutex_);
  const auto found = payments_.find(id);
  if (found == payments_.end()) return Error(404, "not_found", "no such payment");
  Entry& entry = found->second;
  if (entry.record.status == "succeeded") {
    return Error(400, "invalid_request", "a succeeded payment cannot be cancelled");
  }
  // Cancelling an already canceled payment changes nothing and answers with the first party and
  // reason.
  if (entry.record.status == "pending") {
    SettleLocked(entry, false, false, "merchant", "canceled_by_merchant");
  }
  return JsonReply(200, Object(entry));
}

WebReply PaymentDesk::List() const {
  std::lock_guard lock(mutex_);
  json items = json::array();
  // Walks order_ because the map is sorted by id, not by creation.
  for (const auto& id : order_) items.push_back(Object(payments_.at(id)));
  return JsonReply(200, json{{"type", "list"}, {"items", items}});
}

WebReply PaymentDesk::Receipt(const std::string& body) {
  const json request = ParseObject(body);
  const std::string* id = StringMember(request, "payment_id");
  // The items must be an array, but their content is not looked at.
  if (!id || !request.contains("items") || !request["items"].is_array()) {
    return Error(400, "invalid_request", "payment_id and items wanted");
  }
  std::lock_guard lock(mutex_);
  const auto found = payments_.find(*id);
  if (found == payments_.end() || found->second.record.status != "succeeded") {
    return Error(400, "invalid_request", "no succeeded payment " + *id);
  }
  // Sending a receipt again just sets the flag again and gets the same answer.
  found->second.record.receipt_sent = true;
  return JsonReply(
      200,
      json{{"id", "r-" + *id}, {"type", "payment"}, {"payment_id", *id}, {"status", "succeeded"}});
}

WebReply PaymentDesk::Confirmation(const std::string& rest) {
  const auto slash = rest.find('/');
  const std::string id = rest.substr(0, slash);
  // Only the first slash splits, so "ID/pay/x" has the action "pay/x" and gets a 404, while "ID/"
  // shows the page just as "ID" does.
  const std::string action = slash == std::string::npos ? "" : rest.substr(slash + 1);
  std::lock_guard lock(mutex_);
  const auto found = payments_.find(id);
  if (found == payments_.end()) return Html(404, HtmlPage("No such payment", ""));
  Entry& entry = found->second;
  if (action.empty()) {
    const std::string base = settings_.confirmation_base + id;
    return Html(200, HtmlPage("Pay " + entry.amount + " " + settings_.currency + " for " +
                                  entry.record.product_id,
                              "<p><a href=\"" + base + "/pay\">Pay</a></p><p><a href=\"" + base +
                                  "/cancel\">Cancel</a></p>"));
  }
  if (action != "pay" && action != "cancel") return Html(404, HtmlPage("No such action", ""));
  // A link followed again after settling changes nothing, yet the buyer is still sent back. The
  // `true` for paid matters only for "pay", since SettleLocked ignores it when the payment fails.
  if (entry.record.status == "pending") {
    SettleLocked(entry, action == "pay", true, "yoo_money", "canceled_by_user");
  }
  if (!entry.record.return_url.empty()) {
    WebReply reply = Html(302, HtmlPage("Back to the game", ""));
    reply.location = entry.record.return_url;
    return reply;
  }
  return Html(200, HtmlPage(entry.record.status == "succeeded" ? "Paid" : "Cancelled", ""));
}

// Applies to payments created from now on.
void PaymentDesk::SetPlan(PaymentPlan plan) {
  std::lock_guard lock(mutex_);
  settings_.plan = plan;
}

// Returns false, changing nothing, when the id is unknown or the payment has already settled.
bool PaymentDesk::Settle(const std::string& id, bool succeed, bool paid) {
  std::lock_guard lock(mutex_);
  const auto found = payments_.find(id);
  if (found == payments_.end() || found->second.record.status != "pending") return false;
  SettleLocked(found->second, succeed, paid, "merchant", "canceled_by_merchant");
  return true;
}

std::vector<PaymentRecord> PaymentDesk::Payments() const {
  std::lock_guard lock(mutex_);
  std::vector<PaymentRecord> records;
  for (const auto& id : order_) records.push_back(payments_.at(id).record);
  return records;
}

std::optional<PaymentRecord> PaymentDesk::Payment(const std::string& id) const {
  std::lock_guard lock(mutex_);
  const auto found = payments_.find(id);
  if (found == payments_.end()) return std::nullopt;
  return found->second.record;
}

// The caller must hold mutex_ and have checked that the payment is pending. A success may be
// unpaid: succeed = true with paid = false gives "succeeded" without calling on_paid. Party and
// reason are kept only for a cancellation.
void PaymentDesk::SettleLocked(Entry& entry, bool succeed, bool paid, const char* party,
                               const char* reason) {
  // Worked out before record.paid is overwritten below.
  const bool newly_paid = succeed && paid && !entry.record.paid;
  entry.record.status = succeed ? "succeeded" : "canceled";
  entry.record.paid = succeed && paid;
  if (newly_paid && settings_.on_paid) {
    settings_.on_paid(entry.record.uid, entry.record.product_id, entry.record.id);
  }
  if (!succeed) {
    entry.cancel_party = party;
    entry.cancel_reason = reason;
  }
}

json PaymentDesk::Object(const Entry& entry) const {
  const PaymentRecord& r = entry.record;
  json object = {{"id", r.id},
                 {"status", r.status},
                 {"paid", r.paid},
                 {"amount", {{"value", entry.amount}, {"currency", settings_.currency}}},
                 {"description", "Product " + r.product_id},
                 {"recipient", {{"account_id", "100500"}, {"gateway_id", "stand-in"}}},
                 {"created_at", entry.created_at},
                 {"test", true},
                 {"refundable", r.status == "succeeded"},
                 {"meta", {{"product_id", r.product_id}}}};
  if (r.status == "pending") {
    // Counted from the moment of the answer, so it moves on with each read; the desk does not end
    // payments by it.
    object["expires_at"] = IsoNow(std::chrono::hours(1));
    // A push payment has no page to be sent to, and the plan can withhold the link from the
    // others.
    if (!r.push && entry.plan.confirmation) {
      object["confirmation"] = {{"type", "redirect"},
                                {"confirmation_url", settings_.confirmation_base + r.id}};
    }
  }
  if (r.status == "canceled") {
    object["cancellation_details"] = {{"party", entry.cancel_party},
                                      {"reason", entry.cancel_reason}};
  }
  return object;
}

}  // namespace stand_in::web
