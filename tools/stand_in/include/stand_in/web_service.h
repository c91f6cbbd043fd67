#pragma once
// The stand-in web service: store and advert-reward receipts, the payment relay for both
// purchase kinds with the provider's confirmation page, dynamic-link processing, account
// deletion, the remote assets that the settings reply names and avatar pictures, over
// HTTP or HTTPS (cpp-httplib) on its own port. docs/stand_in.md lists what each route decides.
//
//   WebService web;
//   web.Start({});                          // 127.0.0.1, a port picked by the system, HTTP
//   client base address: web.BaseUrl()      // "http://127.0.0.1:PORT"
//   web.AddFault({kStoreReceiptPath, WebFaultAction::kDrop, 0, {}, 1});
//   auto record = web.WaitForRequest(kStoreReceiptPath, 2s);
//   web.Stop();                             // the destructor does it too
//
// Thread safety: every public member may be called from any thread. Requests are answered on
// the server's own threads; waits are bounded by the caller's time-out, and Stop() ends every
// held answer (delays, stalls, slow assets) at once.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "stand_in/web_types.h"

namespace stand_in {

class WebService {
 public:
  WebService();
  ~WebService();
  WebService(const WebService&) = delete;
  WebService& operator=(const WebService&) = delete;

  // Binds and starts answering. False, with *error set, when it cannot bind, the certificate
  // cannot be read, or it runs already.
  bool Start(const WebServiceOptions& options, std::string* error = nullptr);
  // Ends held answers, closes the listener and joins the threads. Idempotent.
  void Stop();
  bool Running() const;

  std::uint16_t Port() const;
  // "http://HOST:PORT" or "https://HOST:PORT", the client's web-service setting.
  std::string BaseUrl() const;
  // The remote-asset location for the settings reply: BaseUrl() + "/assets/".
  std::string AssetLocation() const;
  // BaseUrl() + "/avatars/" + name, e.g. "player.png", "player.jpg", "missing.png".
  std::string AvatarUrl(const std::string& name) const;

  // --- Behaviour -------------------------------------------------------------------------

  // The plan of payments created from now on.
  void SetPaymentPlan(PaymentPlan plan);
  // Moves a pending payment to "succeeded" (with `paid`) or "canceled". False when there is
  // no such payment or it has settled already.
  bool SettlePayment(const std::string& id, bool succeed, bool paid = true);
  // While set, both receipt routes answer "ERR" with "Service unavailable", which the client
  // keeps for its next post.
  void SetStoreUnavailable(bool unavailable);

  // Queues a push notification's additional data (a JSON object) for the device whose push
  // user id this is; the device's next poll of the push box takes it.
  void QueuePush(const std::string& push_user_id, const std::string& data_json);

  // --- Faults ----------------------------------------------------------------------------

  void AddFault(WebFault fault);
  void ClearFaults();

  // --- Inspection ------------------------------------------------------------------------

  std::vector<WebRecord> Journal() const;
  // The sequence number of the latest record; pass it as `since` to wait for later ones.
  std::uint64_t JournalMark() const;
  // The first record after `since` whose path starts with `path_prefix` and which has been
  // answered, waiting up to `timeout`.
  std::optional<WebRecord> WaitForRequest(const std::string& path_prefix,
                                          std::chrono::milliseconds timeout,
                                          std::uint64_t since = 0) const;

  std::vector<WebGrant> Grants() const;
  std::vector<PaymentRecord> Payments() const;
  std::optional<PaymentRecord> Payment(const std::string& id) const;
  std::vector<DynamicLinkRecord> ProcessedLinks() const;
  std::vector<AccountDeletionRecord> DeletedAccounts() const;

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// Reads the asset catalogue file (docs/stand_in.md shows its shape). False with *error set
// when it cannot be read.
bool LoadAssetCatalogue(const std::filesystem::path& file, std::vector<AssetEntry>* assets,
                        std::string* error);

// The signature the stand-in's store accepts in a sandbox receipt: the MD5 (lower-case hex) of
// "sandbox:" + order id + ":" + product id + ":" + purchase token.
std::string SandboxReceiptSignature(const std::string& order_id, const std::string& product_id,
                                    const std::string& purchase_token);

// The advert-reward signature of a receipt, as the client computes it: the MD5 (lower-case
// hex) of "uid=U,game=tessoria,provider=yandex,placement=P,timestamp=T,playerid=N".
std::string AdRewardSignature(const std::string& uid, const std::string& placement,
                              std::int64_t timestamp, int player_id);

// A network reward call's user id split into the device user id (every "%3A" read as ":")
// and the placement code (from the first "_" on); nothing when either part is missing.
std::optional<std::pair<std::string, std::string>> SplitTaggedUserId(const std::string& tagged);

}  // namespace stand_in
