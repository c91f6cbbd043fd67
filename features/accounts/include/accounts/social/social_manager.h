#pragma once
// The glue between the social providers and the rest of the client. Frame loop only.
//
// SocialManager routes a sign-in to the adapter of the asked provider, and sign-out and the
// friends fetch to the adapter of the stored account (GPGS 1, VK 2, FB 3, Apple 9; nothing for
// a guest or any other type). SocialCallbacksListener turns the adapters' events into the
// app-wide GotUserInfoSignal, GetUserInfoFailedSignal (with the adapter's type) and
// GotUserFriendsSignal (VK and Facebook only).

#include <memory>
#include <string>
#include <tuple>

#include "accounts/models/auth_type.h"
#include "accounts/social/provider_adapters.h"
#include "core/records/user_info.h"
#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"

namespace accounts {

class SocialManager {
 public:
  using Inject = engine::Inject<core::UserInfo, FBController, VkController, AppleController,
                                GooglePlayGamesController>;
  SocialManager(std::shared_ptr<core::UserInfo> user_info, std::shared_ptr<FBController> facebook,
                std::shared_ptr<VkController> vk, std::shared_ptr<AppleController> apple,
                std::shared_ptr<GooglePlayGamesController> play_games);

  void Login(AuthType type);
  void Logout();
  void GetUserFriends();
  bool CheckCurrentAccessToken();
  void ShareWithFriends(const std::string& content_url, const std::string& content_message);

 private:
  ISocialAdapter* AdapterFor(int acc_type) const;

  std::shared_ptr<core::UserInfo> user_info_;
  std::shared_ptr<FBController> facebook_;
  std::shared_ptr<VkController> vk_;
  std::shared_ptr<AppleController> apple_;
  std::shared_ptr<GooglePlayGamesController> play_games_;
};

class SocialCallbacksListener final : public engine::IInitializable, public engine::IDisposable {
 public:
  using Inject = engine::Inject<engine::SignalBus, FBController, VkController, AppleController,
                                GooglePlayGamesController>;
  SocialCallbacksListener(std::shared_ptr<engine::SignalBus> signal_bus,
                          std::shared_ptr<FBController> facebook, std::shared_ptr<VkController> vk,
                          std::shared_ptr<AppleController> apple,
                          std::shared_ptr<GooglePlayGamesController> play_games);

  void Initialize() override;
  void Dispose() override { subscriptions_.Clear(); }

 private:
  void Listen(ISocialAdapter& adapter, AuthType type, bool friends);

  std::shared_ptr<engine::SignalBus> signal_bus_;
  std::shared_ptr<FBController> facebook_;
  std::shared_ptr<VkController> vk_;
  std::shared_ptr<AppleController> apple_;
  std::shared_ptr<GooglePlayGamesController> play_games_;
  engine::CompositeDisposable subscriptions_;
};

}  // namespace accounts
