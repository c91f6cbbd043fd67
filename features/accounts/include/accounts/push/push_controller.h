#pragma once
// Push notifications: the controller registers with the push service, keeps the push user id in
// the preferences (the sign-in sends it to the server) and turns notifications that carry a
// kind into signals through HandlePushDataCommand: "invite" into InvitationToPlayReceivedSignal,
// "auth" into AuthCodeReceivedSignal. A foreground notification with a kind is kept from the
// system's display; one without is shown by the system and otherwise ignored.
//
// The service's callbacks may come on any thread: they only queue, and the controller handles
// the queue on the frame loop, the preference write of a subscription change included.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "accounts/push/push_service.h"
#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/initializable.h"
#include "engine/preferences.h"
#include "engine/signal_bus.h"

namespace accounts {

struct PushSettings {
  // The push project's application id.
  std::string app_id = "tessoria-push";
};

// Frame loop. Fires the signal a notification's data asks for; a payload that cannot be read
// is dropped with one log line and fires nothing.
class HandlePushDataCommand {
 public:
  using Inject = engine::Inject<engine::SignalBus>;
  explicit HandlePushDataCommand(std::shared_ptr<engine::SignalBus> bus) : bus_(std::move(bus)) {}
  void Process(const PushNotification& notification, bool clicked_native);

 private:
  std::shared_ptr<engine::SignalBus> bus_;
};

class PushController final : public engine::IInitializable,
                             public engine::ITickable,
                             public engine::IDisposable {
 public:
  using Inject =
      engine::Inject<IPushService, HandlePushDataCommand, engine::Preferences, PushSettings>;
  PushController(std::shared_ptr<IPushService> service,
                 std::shared_ptr<HandlePushDataCommand> command,
                 std::shared_ptr<engine::Preferences> preferences,
                 std::shared_ptr<PushSettings> settings);

  void Initialize() override;
  void Tick(const engine::FrameTime& time) override;
  void Dispose() override;

 private:
  struct Pending {
    enum class Kind { Received, Opened, UserId } kind;
    PushNotification notification;
    std::string user_id;
  };
  // Shared with the service's handlers, which may outlive the controller.
  struct Queue {
    std::mutex mutex;
    std::vector<Pending> items;
    bool closed = false;
    void Push(Pending item);
  };

  void StoreUserId(const std::string& id);

  std::shared_ptr<IPushService> service_;
  std::shared_ptr<HandlePushDataCommand> command_;
  std::shared_ptr<engine::Preferences> preferences_;
  std::shared_ptr<PushSettings> settings_;
  std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
};

// Binds HandlePushDataCommand and PushController (started with the container) over the given
// service, and declares InvitationToPlayReceivedSignal. The container (or a parent) must bind
// engine::Preferences and the frame loop; AuthCodeReceivedSignal is the external-auth
// installer's.
class PushInstaller {
 public:
  PushInstaller(std::shared_ptr<IPushService> service, PushSettings settings = {})
      : service_(std::move(service)), settings_(std::move(settings)) {}
  void InstallBindings(engine::Container& container) const;
  void operator()(engine::Container& container) const { InstallBindings(container); }

 private:
  std::shared_ptr<IPushService> service_;
  PushSettings settings_;
};

}  // namespace accounts
