#pragma once
// Receipts of platform-store purchases: each kept in the persistent receipt queue under
// "ReceiptCollectionKey" ({"Store", "Payload", "TransactionID"}, identified by TransactionID),
// posted to the maker's web service at once, at start and every 5 s while any is queued, and
// removed when the service accepts it or refuses it for good. Frame loop only.

#include <memory>
#include <optional>
#include <string>

#include "core/commands/runnable_command.h"
#include "core/settings/client_info.h"
#include "core/web_service/web_service_client.h"
#include "engine/signal_bus.h"
#include "store/receipts/receipt_queue.h"
#include "store/receipts/receipt_settings.h"

namespace store {

inline constexpr const char* kStoreReceiptsKey = "ReceiptCollectionKey";
inline constexpr const char* kStoreReceiptPath = "/store/receipt/tessoria/";

// The raw body of a receipt reply.
struct ReceiptResponseSignal {
  std::string response;
};

// The platform store's receipt text as a queue element; none when it is not a JSON object
// with a non-empty text "TransactionID" (members matched without regard to case; "Store" and
// "Payload" default to empty).
std::optional<Receipt> ParseStoreReceipt(const std::string& text);
// The POST body: {"uid", "game", "transactionId", "store", "receipt"}; the store named by the
// receipt itself.
std::string StoreReceiptBody(const Receipt& element, const std::string& user_id);

struct StoreReceiptResponseData {
  std::string cmd;
  std::string status;
  std::string transaction_id;
  std::string msg;
};
std::optional<StoreReceiptResponseData> ReadStoreReceiptResponse(const std::string& text);
// "receipt" and "vip" replies are ours; "OK" accepts, "ERR" with "Not valid receipt" or
// "Invalid signature" refuses for good, anything else keeps the receipt.
ReceiptVerdict VerdictOf(const StoreReceiptResponseData& reply);

class StoreReceiptsData final : public ReceiptQueue {
 public:
  using Inject = engine::Inject<engine::Preferences>;
  explicit StoreReceiptsData(std::shared_ptr<engine::Preferences> preferences)
      : ReceiptQueue(std::move(preferences), kStoreReceiptsKey, "TransactionID") {}
};

// Posts one receipt without waiting; a successful exchange's reply text is raised on
// ReceiptResponseSignal, a failed one is silent (the receipt stays queued).
class StoreReceiptWebRequest final : public IReceiptPoster {
 public:
  using Inject = engine::Inject<core::IWebServiceClient, core::IClientInfo, engine::SignalBus,
                                ReceiptSettings>;
  StoreReceiptWebRequest(std::shared_ptr<core::IWebServiceClient> web,
                         std::shared_ptr<core::IClientInfo> client,
                         std::shared_ptr<engine::SignalBus> bus,
                         std::shared_ptr<ReceiptSettings> settings)
      : web_(std::move(web)),
        client_(std::move(client)),
        bus_(std::move(bus)),
        settings_(std::move(settings)) {}

  void Post(const Receipt& element) override;

 private:
  std::shared_ptr<core::IWebServiceClient> web_;
  std::shared_ptr<core::IClientInfo> client_;
  std::shared_ptr<engine::SignalBus> bus_;
  std::shared_ptr<ReceiptSettings> settings_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class StoreReceiptsWatcher final : public engine::IInitializable {
 public:
  using Inject =
      engine::Inject<StoreReceiptsData, StoreReceiptWebRequest, engine::FrameLoop, ReceiptSettings>;
  StoreReceiptsWatcher(std::shared_ptr<StoreReceiptsData> queue,
                       std::shared_ptr<StoreReceiptWebRequest> request,
                       std::shared_ptr<engine::FrameLoop> loop,
                       std::shared_ptr<ReceiptSettings> settings)
      : watcher_(std::move(queue), std::move(request), std::move(loop), settings->period) {}
  void Initialize() override { watcher_.Initialize(); }

 private:
  ReceiptQueueWatcher watcher_;
};

// Settles the receipt a reply names: Failure(Unspecified) for a reply that is not a receipt
// reply, else Success.
class HandleReceiptRequestCommand final : public core::RunnableCommandWith<std::string> {
 public:
  using Inject = engine::Inject<StoreReceiptsData>;
  explicit HandleReceiptRequestCommand(std::shared_ptr<StoreReceiptsData> queue)
      : queue_(std::move(queue)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute(std::string response) override;

 private:
  std::shared_ptr<StoreReceiptsData> queue_;
};

}  // namespace store
