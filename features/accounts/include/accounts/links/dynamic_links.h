#pragma once
// Links that bring players into the game. Shared links: an invitation to install and play
// (ShareInvitationLinkSignal) and an invitation into a private room by its code
// (ShareRoomCodeSignal) are shortened by the link service and leave through the share sheet.
// Received links: an "invitedBy" link is stored and posted to the web service until it is
// accepted; a "roomCode" link becomes InvitationToPlayReceivedSignal. Links that arrive before
// the lobby first shows wait for it; a link that cannot be read is dropped with one masked log
// line.
//
// Frame loop, unless a declaration says otherwise.

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "accounts/sharing/share_sheet.h"
#include "core/models/player_global_data.h"
#include "core/settings/client_info.h"
#include "engine/cancellation.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/http_client.h"
#include "engine/initializable.h"
#include "engine/preferences.h"
#include "engine/signal_bus.h"
#include "engine/task.h"

namespace accounts {

inline constexpr std::string_view kInvitedByPreference = "DynamicLink_InvitedBy";
inline constexpr std::string_view kProcessDynamicLinkPath = "/billing/tessoria/";

// The platform's link service.
class ILinkService {
 public:
  virtual ~ILinkService() = default;
  // Frame loop, once. `received` may be called on any thread, with each link's text.
  virtual void SetReceivedHandler(std::function<void(std::string)> received) = 0;
  // The short form of a long link (`unguessable`: the long path form); nothing when the service
  // could not make one.
  virtual engine::Task<std::optional<std::string>> Shorten(std::string link, bool unguessable) = 0;
};

// The web service's answers to posts, behind one call so tests can stand in for the network.
class IWebPost {
 public:
  virtual ~IWebPost() = default;
  virtual engine::Task<engine::HttpResponse> Send(engine::HttpRequest request) = 0;
};

class HttpWebPost final : public IWebPost {
 public:
  using Inject = engine::Inject<engine::HttpClient>;
  explicit HttpWebPost(std::shared_ptr<engine::HttpClient> http) : http_(std::move(http)) {}
  engine::Task<engine::HttpResponse> Send(engine::HttpRequest request) override {
    return http_->SendAsync(std::move(request));
  }

 private:
  std::shared_ptr<engine::HttpClient> http_;
};

struct DynamicLinkSettings {
  // The web service: scheme, host and optional port.
  std::string web_service_url;
  std::chrono::milliseconds post_timeout{3000};
  std::chrono::duration<double> seconds_between_tries{5.0};
};

// Posts the stored invitation link until the web service accepts it; one loop per link text,
// so repeated lobby activations never post the same link twice at a time.
class DynamicLinkPoster final : public engine::IDisposable {
 public:
  using Inject = engine::Inject<IWebPost, core::IClientInfo, engine::Preferences, engine::FrameLoop,
                                DynamicLinkSettings>;
  DynamicLinkPoster(std::shared_ptr<IWebPost> web, std::shared_ptr<core::IClientInfo> client,
                    std::shared_ptr<engine::Preferences> preferences,
                    std::shared_ptr<engine::FrameLoop> loop,
                    std::shared_ptr<DynamicLinkSettings> settings);

  void SendSavedLinks();
  void PostRequest(const std::string& link);
  void Dispose() override { stop_.Cancel(); }

  // The request body: {"uid", "cmd": "process_dynamic_link", "dynamic_link"} in this order.
  std::string Body(const std::string& link) const;

 private:
  engine::Task<void> PostUntilAccepted(std::string link);

  std::shared_ptr<IWebPost> web_;
  std::shared_ptr<core::IClientInfo> client_;
  std::shared_ptr<engine::Preferences> preferences_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<DynamicLinkSettings> settings_;
  std::set<std::string> posting_;
  engine::CancellationSource stop_;
};

class DynamicLinksController final : public engine::IInitializable,
                                     public engine::ITickable,
                                     public engine::IDisposable {
 public:
  using Inject = engine::Inject<ILinkService, engine::SignalBus, engine::Preferences>;
  DynamicLinksController(std::shared_ptr<ILinkService> service,
                         std::shared_ptr<engine::SignalBus> bus,
                         std::shared_ptr<engine::Preferences> preferences);

  // The base of every link: the localisation term "share url base".
  void Initialize() override;
  void Tick(const engine::FrameTime& time) override;
  void Dispose() override;

  std::string GetBaseInviteLink(const std::string& player_id, bool offer) const;
  std::string GetGameRoomLink(const std::string& room_code) const;
  engine::Task<std::optional<std::string>> CreateShortInviteLink(std::string player_id, bool offer);
  engine::Task<std::optional<std::string>> CreateShortRoomInvitationLink(std::string room_code);

  // A link that opened the client. Waits while the lobby has not shown yet.
  void Receive(const std::string& link);
  // The lobby's main scene is on screen: links that waited are handled now.
  void OnLobbyShown();

 private:
  void Handle(const std::string& link);

  // Shared with the service's handler, which may outlive the controller.
  struct Inbox {
    std::mutex mutex;
    std::vector<std::string> links;
    bool closed = false;
  };

  std::shared_ptr<ILinkService> service_;
  std::shared_ptr<engine::SignalBus> bus_;
  std::shared_ptr<engine::Preferences> preferences_;
  std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
  std::string base_url_;
  bool lobby_shown_ = false;
  std::vector<std::string> waiting_;
};

// The reasons a share command ends without sharing.
enum class ShareFailure { CommandWasNotInitialized, NoShortLink };

// ShareInvitationLinkSignal: the short invitation link of the player's own id (the ordinary
// campaign), shared with the message "invite url message".
class StartSendingInvitationCommand {
 public:
  using Inject = engine::Inject<DynamicLinksController, IShareSheet, core::IPlayerGlobalData>;
  StartSendingInvitationCommand(std::shared_ptr<DynamicLinksController> links,
                                std::shared_ptr<IShareSheet> share,
                                std::shared_ptr<core::IPlayerGlobalData> player)
      : links_(std::move(links)), share_(std::move(share)), player_(std::move(player)) {}
  engine::Task<std::optional<ShareFailure>> Execute();

 private:
  std::shared_ptr<DynamicLinksController> links_;
  std::shared_ptr<IShareSheet> share_;
  std::shared_ptr<core::IPlayerGlobalData> player_;
};

// ShareRoomCodeSignal: the short room link of `code`, shared with "invite_room_message". The
// code is emptied after a share and kept when no short link could be made.
class StartSendingRoomCodeCommand {
 public:
  using Inject = engine::Inject<DynamicLinksController, IShareSheet>;
  StartSendingRoomCodeCommand(std::shared_ptr<DynamicLinksController> links,
                              std::shared_ptr<IShareSheet> share)
      : links_(std::move(links)), share_(std::move(share)) {}
  void SetCode(std::string code) { code_ = std::move(code); }
  const std::string& Code() const { return code_; }
  engine::Task<std::optional<ShareFailure>> Execute();

 private:
  std::shared_ptr<DynamicLinksController> links_;
  std::shared_ptr<IShareSheet> share_;
  std::string code_;
};

// Binds the controller (started with the container), the poster, the two share commands, the
// given link service, share sheet and web post, and routes ShareInvitationLinkSignal,
// ShareRoomCodeSignal and SendSavedDynamicLinksSignal (which it declares). The container (or a
// parent) must bind the preferences, the frame loop, IClientInfo and IPlayerGlobalData.
struct LinksServices {
  std::shared_ptr<ILinkService> links;
  std::shared_ptr<IShareSheet> share;
  // Null: HttpWebPost over the container's engine::HttpClient.
  std::shared_ptr<IWebPost> web;
  DynamicLinkSettings settings;
};

class LinksInstaller {
 public:
  explicit LinksInstaller(LinksServices services) : services_(std::move(services)) {}
  void InstallBindings(engine::Container& container) const;
  void operator()(engine::Container& container) const { InstallBindings(container); }

 private:
  LinksServices services_;
};

}  // namespace accounts
