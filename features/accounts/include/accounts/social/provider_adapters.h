#pragma once
// The four social provider adapters over their providers' software (provider_sdks.h). Frame
// loop only; each raises its events on the frame loop.
//
// Facebook: profile "/me?fields=id,name,email,picture.type(normal)"; friends
//   "/me?fields=friends.limit(100).fields(id)". An error or a cancelled answer fails the
//   profile and gives an empty friend list.
// VK: profile "users.get?user_id=<token's user id>&fields=photo_100"; error code "5" starts the
//   client's login again and reports nothing itself (that login's outcome follows); friends
//   "apps.getFriendsList?count=5000&type= request" (an empty list at once while logged out).
// Sign in with Apple: reuses an authorised stored id ("AppleUserId"), forgets a revoked or
//   unknown one and signs in anew; the name of the last credential with a full name is kept
//   under "AppleUsername". A credential state the plugin calls transferred is reported as a
//   failure, so a waiting screen never waits for good.
// Google Play Games: completions may arrive on any thread and are queued; one queued action
//   runs per frame. The profile is reported report_delay after the sign-in, a later sign-in
//   replacing a pending report.

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "accounts/social/provider_sdks.h"
#include "accounts/social/social_adapter.h"
#include "engine/cancellation.h"
#include "engine/frame_loop.h"
#include "engine/preferences.h"

namespace accounts {

// The answers' readers, apart from the adapters so that their tables can be tested.
namespace social_answers {
// Nothing when the text is not a profile.
std::optional<SocialProfile> ReadFacebookProfile(const std::string& raw_result);
std::vector<std::string> ReadFacebookFriends(const std::string& raw_result);
// Nothing when the list under "response" is empty or missing. The e-mail is the token's.
std::optional<SocialProfile> ReadVkProfile(const std::string& text, const std::string& email);
std::vector<std::string> ReadVkFriends(const std::string& text);
}  // namespace social_answers

class FBController final : public SocialAdapter {
 public:
  explicit FBController(std::shared_ptr<IFacebookSdk> sdk);
  bool IsLoggedIn() const override { return sdk_->IsLoggedIn(); }
  bool IsValidAccesToken() const override { return sdk_->IsLoggedIn(); }
  void Login() override;
  void Logout() override { sdk_->LogOut(); }
  void GetUserFriends() override;
  void ShareWithFriends(const std::string&, const std::string&) override {}

 private:
  void FetchProfile();

  std::shared_ptr<IFacebookSdk> sdk_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class VkController final : public SocialAdapter {
 public:
  explicit VkController(std::shared_ptr<IVkClient> client) : client_(std::move(client)) {}
  ~VkController() override;
  bool IsLoggedIn() const override { return client_->IsLoggedIn(); }
  bool IsValidAccesToken() const override { return !client_->CurrentToken().access_token.empty(); }
  void Login() override;
  void Logout() override;
  void GetUserFriends() override;
  void ShareWithFriends(const std::string&, const std::string&) override {}

 private:
  void StopListening();
  void ListenAndLogin();
  void FetchProfile();

  std::shared_ptr<IVkClient> client_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class AppleController final : public SocialAdapter, public engine::ITickable {
 public:
  static constexpr const char* AppleUserIdKey = "AppleUserId";
  static constexpr const char* UsernameKey = "AppleUsername";

  using Interfaces = std::tuple<engine::ITickable>;
  AppleController(std::shared_ptr<IAppleSignIn> plugin,
                  std::shared_ptr<engine::Preferences> preferences);
  void Tick(const engine::FrameTime&) override;
  void Login() override;

 private:
  void Reuse(const std::string& user_id);
  void SignInAnew();
  void OnCredential(const IAppleSignIn::Credential& credential);

  std::shared_ptr<IAppleSignIn> plugin_;
  std::shared_ptr<engine::Preferences> preferences_;
  bool supported_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

struct PlayGamesTimings {
  engine::Seconds report_delay{2.0};
};

class GooglePlayGamesController final : public SocialAdapter, public engine::ITickable {
 public:
  using Interfaces = std::tuple<engine::ITickable>;
  GooglePlayGamesController(std::shared_ptr<IPlayGames> platform,
                            std::shared_ptr<engine::FrameLoop> loop, PlayGamesTimings timings = {});
  ~GooglePlayGamesController() override;
  bool IsLoggedIn() const override;
  void Login() override;
  // Runs at most one queued action.
  void Tick(const engine::FrameTime&) override;

 private:
  void EnsureActive() const;
  void OnSignInDone();
  // Any thread.
  void Enqueue(std::function<void()> action);

  std::shared_ptr<IPlayGames> platform_;
  std::shared_ptr<engine::FrameLoop> loop_;
  PlayGamesTimings timings_;
  std::shared_ptr<std::mutex> queue_mutex_ = std::make_shared<std::mutex>();
  std::shared_ptr<std::deque<std::function<void()>>> queue_ =
      std::make_shared<std::deque<std::function<void()>>>();
  engine::CancellationSource pending_report_;
};

}  // namespace accounts
