#pragma once
// Receipts of rewards earned on the second advert network, which the client reports to the
// maker's web service itself (the other networks tell the service on their own). Each reward
// becomes a signed receipt in a persistent queue, posted until the service settles it.
// Frame loop only.
//
// The signature is the unkeyed MD5 of a fixed text; the service checks it, the client only
// keeps its wire form. TimeStamp is a 32-bit signed count of seconds, in the queue and on the
// wire alike.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/commands/runnable_command.h"
#include "core/models/player_global_data.h"
#include "core/settings/client_info.h"
#include "core/web_service/web_service_client.h"
#include "engine/signal_bus.h"
#include "store/receipts/receipt_queue.h"
#include "store/receipts/receipt_settings.h"

namespace store {

struct RewardedAdsReceipt {
  std::string provider = "yandex";
  std::string placement;
  std::int32_t time_stamp = 0;
  std::string signature;
};

inline constexpr const char* kRewardedAdsReceiptsKey = "RewardedAdsReceiptCollectionKey";
inline constexpr const char* kRewardedAdsReceiptPath = "/store/adreward/yandex_vesper/tessoria/";

// Whole seconds since 1970 in 32 bits, as the receipt keeps them.
std::int32_t ReceiptTimeStamp(std::int64_t unix_seconds);
// The text the signature is the MD5 of.
std::string ReceiptSigningText(const std::string& user_id, const std::string& placement,
                               std::int32_t time_stamp, int player_id);
RewardedAdsReceipt MakeRewardedAdsReceipt(const std::string& user_id, const std::string& placement,
                                          std::int32_t time_stamp, int player_id);

// The queue element: {"Provider", "Placement", "TimeStamp", "Signature"}, in that order.
Receipt ToQueueElement(const RewardedAdsReceipt& receipt);
std::optional<RewardedAdsReceipt> FromQueueElement(const Receipt& element);
// The POST body: {"uid", "game", "provider", "placement", "timestamp", "signature"}.
std::string RewardedAdsReceiptBody(const RewardedAdsReceipt& receipt, const std::string& user_id);

struct RewardedAdsReceiptResponseData {
  std::string cmd;
  std::string status;
  std::string signature;
  std::string msg;
};
// Members matched without regard to case; none when the text is not a JSON object.
std::optional<RewardedAdsReceiptResponseData> ReadReceiptResponse(const std::string& text);

ReceiptVerdict VerdictOf(const RewardedAdsReceiptResponseData& reply);

// The queue of advert-reward receipts under its preference key, identified by Signature.
class RewardedAdsReceiptsData final : public ReceiptQueue {
 public:
  using Inject = engine::Inject<engine::Preferences>;
  explicit RewardedAdsReceiptsData(std::shared_ptr<engine::Preferences> preferences)
      : ReceiptQueue(std::move(preferences), kRewardedAdsReceiptsKey, "Signature") {}
};

// Posts one receipt without waiting; a successful exchange's reply text is raised on
// RewardedAdReceiptResponseSignal, a failed one is silent (the receipt stays queued).
class RewardedAdsReceiptWebRequest final : public IReceiptPoster {
 public:
  using Inject = engine::Inject<core::IWebServiceClient, core::IClientInfo, engine::SignalBus,
                                ReceiptSettings>;
  RewardedAdsReceiptWebRequest(std::shared_ptr<core::IWebServiceClient> web,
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

class RewardedAdsReceiptWatcher final : public engine::IInitializable {
 public:
  using Inject = engine::Inject<RewardedAdsReceiptsData, RewardedAdsReceiptWebRequest,
                                engine::FrameLoop, ReceiptSettings>;
  RewardedAdsReceiptWatcher(std::shared_ptr<RewardedAdsReceiptsData> queue,
                            std::shared_ptr<RewardedAdsReceiptWebRequest> request,
                            std::shared_ptr<engine::FrameLoop> loop,
                            std::shared_ptr<ReceiptSettings> settings)
      : watcher_(std::move(queue), std::move(request), std::move(loop), settings->period) {}
  void Initialize() override { watcher_.Initialize(); }

 private:
  ReceiptQueueWatcher watcher_;
};

// Makes the receipt of a reward just earned for `placement` and queues it.
class HandleRewardedAdFinishedCommand final : public core::RunnableCommandWith<std::string> {
 public:
  using Inject = engine::Inject<core::IPlayerGlobalData, core::IClientInfo, RewardedAdsReceiptsData,
                                ReceiptSettings>;
  HandleRewardedAdFinishedCommand(std::shared_ptr<core::IPlayerGlobalData> player,
                                  std::shared_ptr<core::IClientInfo> client,
                                  std::shared_ptr<RewardedAdsReceiptsData> queue,
                                  std::shared_ptr<ReceiptSettings> settings)
      : player_(std::move(player)),
        client_(std::move(client)),
        queue_(std::move(queue)),
        settings_(std::move(settings)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute(std::string placement) override;

 private:
  std::shared_ptr<core::IPlayerGlobalData> player_;
  std::shared_ptr<core::IClientInfo> client_;
  std::shared_ptr<RewardedAdsReceiptsData> queue_;
  std::shared_ptr<ReceiptSettings> settings_;
};

// Settles the receipt a reply names: Failure(Unspecified) for a reply that is not about an
// advert reward, else Success.
class HandleRewardedAdReceiptValidationCommand final
    : public core::RunnableCommandWith<std::string> {
 public:
  using Inject = engine::Inject<RewardedAdsReceiptsData>;
  explicit HandleRewardedAdReceiptValidationCommand(std::shared_ptr<RewardedAdsReceiptsData> queue)
      : queue_(std::move(queue)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute(std::string response) override;

 private:
  std::shared_ptr<RewardedAdsReceiptsData> queue_;
};

}  // namespace store
