/*
 * Carries push notifications from the push service's callbacks to signals on the bus. The
 * callbacks append to a mutex-guarded queue; Tick empties it and hands each notification to
 * HandlePushDataCommand, which reads its data and fires an invitation or authentication signal.
 * Changed subscription ids take the same queue and end up in the preferences. Dispose closes the
 * queue, so callbacks that come later add nothing.
 */
#include "accounts/push/push_controller.h"

#include <utility>
#include <variant>

#include "accounts/api/invitation_signals.h"
#include "accounts/push/push_data.h"
#include "core/storage/persistent_storage_keys.h"
#include "engine/log.h"
#include "wire/auth/auth_signals.h"

namespace accounts {
namespace {

const engine::Logger& Log() {
  static const auto log = engine::Log::Channel(engine::log_channels::kAccounts);
  return log;
}

}  // namespace

// Ends without a signal when there is no additional data or when the data is of another kind;
// neither case is logged.
void HandlePushDataCommand::Process(const PushNotification& notification, bool clicked_native) {
  if (!notification.additional_data) return;
  const PushMeaning meaning = ReadPushData(*notification.additional_data);
  if (const auto* error = std::get_if<PushDataError>(&meaning)) {
    // Payloads carry room names and codes: the reason names keys only.
    Log().Error("Push notification dropped: {}", error->reason);
    return;
  }
  if (const auto* invite = std::get_if<InvitePush>(&meaning)) {
    auto signal = invite->ToSignal(clicked_native);
    bus_->Fire(signal);
    return;
  }
  if (const auto* auth = std::get_if<AuthPush>(&meaning)) {
    bus_->Fire(core::AuthCodeReceivedSignal{auth->code});
  }
}

void PushController::Queue::Push(Pending item) {
  std::lock_guard lock(mutex);
  // Tested under the same lock that Dispose closes the queue with, so no item can slip in after
  // the clearing.
  if (!closed) items.push_back(std::move(item));
}

PushController::PushController(std::shared_ptr<IPushService> service,
                               std::shared_ptr<HandlePushDataCommand> command,
                               std::shared_ptr<engine::Preferences> preferences,
                               std::shared_ptr<PushSettings> settings)
    : service_(std::move(service)),
      command_(std::move(command)),
      preferences_(std::move(preferences)),
      settings_(std::move(settings)) {}

void PushController::Initialize() {
  PushHandlers handlers;
  // The handlers hold the queue and not this, so a callback that arrives after the controller is
  // gone still has a valid queue to lock.
  const auto queue = queue_;
  handlers.opened = [queue](PushNotification notification) {
    queue->Push({Pending::Kind::Opened, std::move(notification), {}});
  };
  handlers.will_show = [queue](PushNotification notification) -> std::optional<PushNotification> {
    const bool has_kind =
        notification.additional_data && notification.additional_data->contains(kPushKindKey);
    if (!has_kind) return notification;  // the system shows it; nothing else happens
    queue->Push({Pending::Kind::Received, std::move(notification), {}});
    // Keeps the system from showing the notification; Tick processes it instead, as one that was
    // not clicked.
    return std::nullopt;
  };
  handlers.subscription_changed = [queue](std::string current, std::string) {
    if (current.empty()) return;
    queue->Push({Pending::Kind::UserId, {}, std::move(current)});
  };
  service_->Initialize(settings_->app_id, std::move(handlers));
  // An id that exists already is stored at once, without waiting for a change event.
  if (const auto id = service_->SubscriptionUserId(); id && !id->empty()) StoreUserId(*id);
}

void PushController::StoreUserId(const std::string& id) {
  preferences_->SetString(std::string(core::PersistentStorageKeys::OneSignal_UserId), id);
  preferences_->Save();
}

void PushController::Tick(const engine::FrameTime&) {
  // Swapping keeps the lock short and lets callbacks queue new items while these are processed;
  // the new ones wait for the next Tick.
  std::vector<Pending> items;
  {
    std::lock_guard lock(queue_->mutex);
    items.swap(queue_->items);
  }
  for (const Pending& item : items) {
    switch (item.kind) {
      case Pending::Kind::UserId:
        StoreUserId(item.user_id);
        break;
      case Pending::Kind::Received:
        command_->Process(item.notification, false);
        break;
      case Pending::Kind::Opened:
        command_->Process(item.notification, true);
        break;
    }
  }
}

void PushController::Dispose() {
  std::lock_guard lock(queue_->mutex);
  queue_->closed = true;
  queue_->items.clear();
}

void PushInstaller::InstallBindings(engine::Container& container) const {
  container.BindInstance<IPushService>(service_);
  container.BindInstance(std::make_shared<PushSettings>(settings_));
  container.Bind<HandlePushDataCommand>().AsSingle();
  container.BindInterfacesAndSelfTo<PushController>().AsSingle().NonLazy();
  container.DeclareSignal<InvitationToPlayReceivedSignal>(
      engine::SignalOptions{.may_have_no_subscriber = true});
}

}  // namespace accounts
