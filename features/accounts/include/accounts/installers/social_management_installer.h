#pragma once
// The project-wide bindings of the account record and the social sign-in: the four adapters
// over the given providers, SocialManager, SocialCallbacksListener, the record (restored from
// "User_Info" while binding), the account commands, and the signals LoginSignal,
// GotUserInfoSignal, GetUserInfoFailedSignal, LoginCompletedSignal, LogoutSignal and
// GotUserFriendsSignal and AuthSocialPopupSignal. GotUserInfoSignal runs HandleGotUserInfoCommand;
// GetUserInfoFailedSignal shows the warning message, then reports the failed login. Frame loop
// (installers run before the container starts).
//
// The container (or a parent) must bind engine::Preferences, core::IClientInfo,
// core::IAnalyticEvents, the frame loop and the core installer's services.

#include <memory>

#include "accounts/social/provider_adapters.h"
#include "accounts/social/provider_sdks.h"
#include "engine/container.h"

namespace accounts {

struct SocialProviders {
  std::shared_ptr<IFacebookSdk> facebook;
  std::shared_ptr<IVkClient> vk;
  std::shared_ptr<IAppleSignIn> apple;
  std::shared_ptr<IPlayGames> play_games;
  PlayGamesTimings play_games_timings;
};

class SocialManagementInstaller {
 public:
  explicit SocialManagementInstaller(SocialProviders providers)
      : providers_(std::move(providers)) {}
  void InstallBindings(engine::Container& container) const;
  void operator()(engine::Container& container) const { InstallBindings(container); }

 private:
  SocialProviders providers_;
};

}  // namespace accounts
