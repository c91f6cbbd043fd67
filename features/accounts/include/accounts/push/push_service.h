#pragma once
// The push-notification service as the client uses it: initialisation with the application id,
// handlers for opened notifications, for notifications about to be shown while the client is in
// the foreground and for changes of the push subscription, and the push user id. A desktop
// stand-in implements it in the app.
//
// The service may call the handlers on any thread; PushController moves them to the frame loop.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace accounts {

// One value of a notification's additional data, as the service decoded it.
using PushValue = std::variant<std::nullptr_t, bool, std::int64_t, double, std::string>;
using PushData = std::map<std::string, PushValue>;

struct PushNotification {
  std::string title;
  std::string body;
  std::optional<PushData> additional_data;
};

struct PushHandlers {
  // Any thread.
  std::function<void(PushNotification)> opened;
  // Any thread. Gives the notification to show, or nothing to keep the system from showing it.
  std::function<std::optional<PushNotification>(PushNotification)> will_show;
  // Any thread. The user ids of the new and of the earlier subscription.
  std::function<void(std::string current, std::string previous)> subscription_changed;
};

class IPushService {
 public:
  virtual ~IPushService() = default;
  // Frame loop: called once, before any handler can run.
  virtual void Initialize(const std::string& app_id, PushHandlers handlers) = 0;
  // Frame loop: the current subscription's user id, when the service has one.
  virtual std::optional<std::string> SubscriptionUserId() const = 0;
};

}  // namespace accounts
