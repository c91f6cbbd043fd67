#pragma once
// The desktop's push notifications: a push user id made once per data folder, notifications
// from the command line (--push, as if the player had opened them) and from the stand-in web
// service's push box, polled for this device's id (as if they arrived in the foreground).
// Main thread (the frame loop's).

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "accounts/push/push_service.h"
#include "engine/cancellation.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/http_client.h"

namespace app::stand_ins {

// The push user id kept in `data_folder` (made there on first use); empty when the folder
// cannot be written.
std::string DesktopPushUserId(const std::filesystem::path& data_folder);

// A JSON object as a notification's additional data; nothing for other text.
std::optional<accounts::PushData> PushDataFromJson(const std::string& json);

class DesktopPushService final : public accounts::IPushService {
 public:
  DesktopPushService(std::string user_id, std::optional<std::string> opened_json)
      : user_id_(std::move(user_id)), opened_json_(std::move(opened_json)) {}

  void Initialize(const std::string& app_id, accounts::PushHandlers handlers) override;
  std::optional<std::string> SubscriptionUserId() const override;

  // A notification that arrived while the client is in the foreground.
  void Arrive(accounts::PushNotification notification);

 private:
  std::string user_id_;
  std::optional<std::string> opened_json_;
  accounts::PushHandlers handlers_;
};

struct PushBoxSettings {
  std::string web_service_url;
  std::chrono::duration<double> poll_interval{2.0};
  std::chrono::milliseconds request_timeout{3000};
};

// Polls the push box for the service's user id while the container lives.
class PushBoxPoller {
 public:
  PushBoxPoller(std::shared_ptr<DesktopPushService> service, std::string user_id,
                engine::FrameLoop& loop, std::shared_ptr<engine::HttpClient> http,
                PushBoxSettings settings);
  ~PushBoxPoller();

 private:
  engine::Task<void> Poll();

  std::shared_ptr<DesktopPushService> service_;
  std::string user_id_;
  engine::FrameLoop& loop_;
  std::shared_ptr<engine::HttpClient> http_;
  PushBoxSettings settings_;
  engine::CancellationSource stop_;
};

// The push controller over the desktop service, and the poller.
engine::Installer DesktopPushInstaller(std::filesystem::path data_folder,
                                       std::string web_service_url,
                                       std::optional<std::string> opened_json);

}  // namespace app::stand_ins
