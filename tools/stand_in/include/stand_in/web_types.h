#pragma once
// The records through which tests steer and watch the stand-in web service: its routes, the
// settings with units and defaults, fault rules, the payment plan, the journal of requests
// and what the service granted. Plain value types.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace stand_in {

// The routes, as the client builds them from the service's base address.
inline constexpr const char* kStoreReceiptPath = "/store/receipt/tessoria/";
inline constexpr const char* kAdRewardPath = "/store/adreward/yandex_vesper/tessoria/";
inline constexpr const char* kPaymentsPath = "/yookassa/receipt/tessoria/";
inline constexpr const char* kPushPaymentsPath = "/yookassa/receipt_push/tessoria/";
inline constexpr const char* kDynamicLinkPath = "/billing/tessoria/";
inline constexpr const char* kAccountDeletionPath = "/accounts/delete/tessoria/";
// The stand-in's own: the payment provider's confirmation page, remote assets, avatars.
inline constexpr const char* kPaymentConfirmationPath = "/yookassa/confirm/";
inline constexpr const char* kAssetsPath = "/assets/";
inline constexpr const char* kAvatarsPath = "/avatars/";
// The maker's privacy-policy and terms pages (short HTML pages).
inline constexpr const char* kPolicyPagePath = "/tessoria/policy.html";
inline constexpr const char* kTermsPagePath = "/tessoria/tos.html";
// The push box: GET kPushBoxPath + push user id takes the pushes queued for that id.
inline constexpr const char* kPushBoxPath = "/push/";
// The advert networks' reward calls (the networks' servers call it, not the client): POST
// {"network": name, "user_id": the user id the client tagged the advert with, that is the
// device user id with every ":" as "%3A", then the placement code ("_...")}.
inline constexpr const char* kAdNetworkRewardPath = "/adnetworks/reward";

// The messages of a final refusal, which settle a receipt in the client.
inline constexpr const char* kNotValidReceipt = "Not valid receipt";
inline constexpr const char* kInvalidSignature = "Invalid signature";

// One picture of the remote-asset catalogue. The service draws it as a PNG.
struct AssetEntry {
  std::string address;  // what the client asks for, e.g. "Tiles/classic"
  std::string kind;     // bone_skin, table_cloth, avatar_frame, emoji, pack, chest, card_preview
  int width = 64;
  int height = 64;
  bool missing = false;  // listed, but its file answers 404
  bool slow = false;     // its file answers only after WebServiceOptions::slow
};

// How a payment created from now on moves on by itself.
struct PaymentPlan {
  // The n-th read (GET) of the payment settles it; 0 or less: only the confirmation page,
  // a cancel or SettlePayment move it.
  int settle_on_read = 0;
  bool succeed = true;  // settles as "succeeded", else as "canceled"
  bool paid = true;     // "paid" of a succeeded payment
  // Whether the payment carries a confirmation address (ordinary purchases only).
  bool confirmation = true;
};

struct WebGrant;

struct WebServiceOptions {
  std::string host = "127.0.0.1";
  std::uint16_t port = 0;  // 0: picked by the system
  // Both set: HTTPS with this certificate and key (PEM); else plain HTTP.
  std::string cert_file;
  std::string key_file;
  // The host written into addresses the service hands out (asset location, confirmation
  // pages); empty: `host`, or 127.0.0.1 when listening on every address.
  std::string advertised_host;

  // The stalled avatar sends half its body and then holds the connection this long.
  std::chrono::milliseconds stall{60'000};
  // A slow asset answers after this long.
  std::chrono::milliseconds slow{20'000};
  // The size of the oversized avatar's body.
  std::size_t oversized_bytes = 48u * 1024 * 1024;

  // The remote-asset catalogue (tools/stand_in/data/assets.json in the executable).
  std::vector<AssetEntry> assets;

  // Payment amounts by product id ("149.00"); other products cost `default_price`.
  std::map<std::string, std::string> prices;
  std::string default_price = "99.00";
  std::string currency = "RUB";
  PaymentPlan payment_plan;

  // The player id of a device user id, when known: advert-reward signatures are then checked
  // in full, else only for their form. Called on a request thread.
  std::function<std::optional<int>(const std::string& uid)> player_id_of;
  // Called once for every advert reward granted (a network's reward call, or a new
  // advert-reward receipt) with the device user id and the placement. On a request thread.
  std::function<void(const std::string& uid, const std::string& placement)> on_advert_reward;
  // Told of every new grant (a receipt or an advert reward), on a request thread.
  std::function<void(const WebGrant&)> on_grant;
};

enum class WebFaultAction {
  kStatus,         // answer with `status` and a short JSON error body
  kDelay,          // answer normally, `delay` later
  kDrop,           // close the connection without a reply
  kMalformedJson,  // answer 200 with a JSON text cut short
};

// Replaces the answer to requests whose path starts with `path_prefix` (empty: every route).
struct WebFault {
  std::string path_prefix;
  WebFaultAction action = WebFaultAction::kStatus;
  int status = 500;
  std::chrono::milliseconds delay{0};
  int times = -1;  // how many requests it hits; -1: until cleared
};

// One request as it reached the service. `body` is kept for tests only; logs show
// `masked_body`, where device ids, receipts, signatures, e-mails and link queries are masked.
struct WebRecord {
  std::uint64_t seq = 0;
  std::string method;
  std::string path;
  std::string content_type;
  std::string body;
  std::string masked_body;
  int status = 0;     // the status answered (0: dropped)
  std::string fault;  // the fault applied, if any
};

// Something the service granted: a store purchase, a VIP purchase or an advert reward.
struct WebGrant {
  std::string kind;  // "receipt", "vip", "adreward" or "adnetwork" (a network's reward call)
  std::string uid;
  std::string id;    // transaction id, signature or network
  std::string item;  // product id or placement
};

struct PaymentRecord {
  std::string id;
  std::string product_id;
  std::string uid;
  std::string customer_mail;
  std::string return_url;
  bool push = false;   // created through the push-notification endpoint
  std::string status;  // "pending", "succeeded", "canceled"
  bool paid = false;
  int reads = 0;
  bool receipt_sent = false;  // a fiscal receipt was posted for it
};

struct DynamicLinkRecord {
  std::string uid;
  std::string link;
};

struct AccountDeletionRecord {
  std::string uid;
  int acc_type = 0;
};

}  // namespace stand_in
