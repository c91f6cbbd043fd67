/*
 * Routes account commands to one of four provider adapters and republishes what the adapters
 * report as signals on the bus. The two classes do not call each other but meet in the
 * controllers: SocialManager sends commands in, SocialCallbacksListener carries results out. A
 * login's outcome is therefore not a return value, and Initialize has to run before the first
 * command for its answer to be seen.
 */
#include "accounts/social/social_manager.h"

#include "core/feature_signals/account_signals.h"
#include "core/feature_signals/friends_signals.h"

namespace accounts {

SocialManager::SocialManager(std::shared_ptr<core::UserInfo> user_info,
                             std::shared_ptr<FBController> facebook,
                             std::shared_ptr<VkController> vk,
                             std::shared_ptr<AppleController> apple,
                             std::shared_ptr<GooglePlayGamesController> play_games)
    : user_info_(std::move(user_info)),
      facebook_(std::move(facebook)),
      vk_(std::move(vk)),
      apple_(std::move(apple)),
      play_games_(std::move(play_games)) {}

ISocialAdapter* SocialManager::AdapterFor(int acc_type) const {
  // The cast accepts any int, so a type without an adapter reaches the default case. The callers
  // treat that nullptr as nothing to do, or as false. The pointer is borrowed: the shared_ptr
  // members keep the adapter alive.
  switch (static_cast<AuthType>(acc_type)) {
    case AuthType::GPGS:
      return play_games_.get();
    case AuthType::VK:
      return vk_.get();
    case AuthType::FB:
      return facebook_.get();
    case AuthType::Apple:
      return apple_.get();
    default:
      return nullptr;
  }
}

// The provider comes from the argument here, while the other calls read the account type from the
// user record each time and so follow whatever account it holds then.
void SocialManager::Login(AuthType type) {
  if (auto* adapter = AdapterFor(static_cast<int>(type))) adapter->Login();
}

void SocialManager::Logout() {
  if (auto* adapter = AdapterFor(user_info_->acc_type)) adapter->Logout();
}

void SocialManager::GetUserFriends() {
  if (auto* adapter = AdapterFor(user_info_->acc_type)) adapter->GetUserFriends();
}

bool SocialManager::CheckCurrentAccessToken() {
  auto* adapter = AdapterFor(user_info_->acc_type);
  // An account with no adapter gives false, the same answer as an invalid token.
  return adapter != nullptr && adapter->IsValidAccesToken();
}

void SocialManager::ShareWithFriends(const std::string& content_url,
                                     const std::string& content_message) {
  if (auto* adapter = AdapterFor(user_info_->acc_type)) {
    adapter->ShareWithFriends(content_url, content_message);
  }
}

SocialCallbacksListener::SocialCallbacksListener(
    std::shared_ptr<engine::SignalBus> signal_bus, std::shared_ptr<FBController> facebook,
    std::shared_ptr<VkController> vk, std::shared_ptr<AppleController> apple,
    std::shared_ptr<GooglePlayGamesController> play_games)
    : signal_bus_(std::move(signal_bus)),
      facebook_(std::move(facebook)),
      vk_(std::move(vk)),
      apple_(std::move(apple)),
      play_games_(std::move(play_games)) {}

void SocialCallbacksListener::Initialize() {
  // The four pointers are dereferenced without a test, so they must not be null. A second call
  // would add a second set of subscriptions, and each event would then fire its signal twice.
  Listen(*facebook_, AuthType::FB, true);
  Listen(*vk_, AuthType::VK, true);
  Listen(*apple_, AuthType::Apple, false);
  Listen(*play_games_, AuthType::GPGS, false);
}

void SocialCallbacksListener::Listen(ISocialAdapter& adapter, AuthType type, bool friends) {
  // The handlers capture the bus pointer and not this, so they do not depend on the listener's
  // lifetime.
  auto bus = signal_bus_;
  subscriptions_.Add(adapter.OnGotUserInfo([bus](const SocialProfile& p) {
    bus->Fire(
        core::GotUserInfoSignal{p.id, p.name, p.avatar_url, static_cast<int>(p.acc_type), p.email});
  }));
  // The failure event carries no arguments, so the provider is taken from the captured type; a
  // profile brings its own acc_type.
  subscriptions_.Add(adapter.OnGetUserInfoFailed(
      [bus, type] { bus->Fire(core::GetUserInfoFailedSignal{static_cast<int>(type)}); }));
  if (friends) {
    subscriptions_.Add(adapter.OnGotUserFriends([bus](const std::vector<std::string>& ids) {
      bus->Fire(core::GotUserFriendsSignal{ids});
    }));
  }
}

}  // namespace accounts
