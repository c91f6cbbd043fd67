#pragma once
// The desktop stand-ins for the four social providers' software: each asks for a test account
// through the prompt (the dialog in the program) and answers the adapters in that provider's
// own shapes: Graph API JSON for Facebook, VK API JSON, Apple ID credentials and their states,
// and the Play Games local user. An account without an id counts as a failed sign-in. Main
// thread; answers come from the Qt event loop, between frames (Apple's through Update()).

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "accounts/installers/social_management_installer.h"
#include "accounts/social/provider_sdks.h"
#include "platform_stand_ins/test_account_dialog.h"

namespace app::stand_ins {

class FacebookStandIn final : public accounts::IFacebookSdk {
 public:
  explicit FacebookStandIn(TestAccountPrompt prompt) : prompt_(std::move(prompt)) {}
  ~FacebookStandIn() override { *alive_ = false; }
  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void(bool)> done) override;
  void ActivateApp() override {}
  bool IsLoggedIn() const override { return account_.has_value(); }
  void RefreshCurrentAccessToken(std::function<void()> done) override { done(); }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void()> done) override;
  void LogOut() override { account_.reset(); }
  void GraphGet(const std::string& query, std::function<void(GraphResult)> done) override;

 private:
  TestAccountPrompt prompt_;
  bool initialized_ = false;
  std::optional<TestAccount> account_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class VkStandIn final : public accounts::IVkClient {
 public:
  explicit VkStandIn(TestAccountPrompt prompt) : prompt_(std::move(prompt)) {}
  ~VkStandIn() override { *alive_ = false; }
  bool IsLoggedIn() const override { return account_.has_value(); }
  Token CurrentToken() const override;
  void SetLoggedInListener(std::function<void()> l) override { logged_in_ = std::move(l); }
  void SetAccessDeniedListener(std::function<void()> l) override { denied_ = std::move(l); }
  void SetLoggedOutListener(std::function<void()> l) override { logged_out_ = std::move(l); }
  void Login() override;
  void Logout() override;
  void ApiRequest(const std::string& method, std::function<void(ApiAnswer)> done) override;
  bool HasErrorHandler() const override { return false; }
  void ShowError(const std::string&) override {}

 private:
  TestAccountPrompt prompt_;
  std::optional<TestAccount> account_;
  std::function<void()> logged_in_, denied_, logged_out_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class AppleStandIn final : public accounts::IAppleSignIn {
 public:
  explicit AppleStandIn(TestAccountPrompt prompt) : prompt_(std::move(prompt)) {}
  ~AppleStandIn() override { *alive_ = false; }
  bool IsSupported() const override { return true; }
  void Update() override;
  // Ids signed in during this run are authorised; any other is not found.
  void GetCredentialState(const std::string& user_id,
                          std::function<void(std::optional<CredentialState>)> done) override;
  // The desktop keeps no silent credential: the adapter goes on to the full sign-in.
  void QuickLogin(std::function<void(std::optional<Credential>)> done) override;
  void LoginWithAppleId(std::function<void(std::optional<Credential>)> done) override;

 private:
  TestAccountPrompt prompt_;
  std::set<std::string> signed_in_;
  std::deque<std::function<void()>> pending_;  // delivered by Update()
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class PlayGamesStandIn final : public accounts::IPlayGames {
 public:
  explicit PlayGamesStandIn(TestAccountPrompt prompt) : prompt_(std::move(prompt)) {}
  ~PlayGamesStandIn() override { *alive_ = false; }
  bool IsActivePlatform() const override { return active_; }
  void Activate() override { active_ = true; }
  bool IsAuthenticated() const override { return account_.has_value(); }
  void Authenticate(std::function<void(bool)> done) override;
  std::string UserImageUrl() const override { return account_ ? account_->picture_url : ""; }
  std::string UserName() const override { return account_ ? account_->name : ""; }
  std::string UserId() const override { return account_ ? account_->id : ""; }

 private:
  TestAccountPrompt prompt_;
  bool active_ = false;
  std::optional<TestAccount> account_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The four stand-ins over one prompt, as the social management installer takes them.
accounts::SocialProviders SocialProviderStandIns(TestAccountPrompt prompt);

}  // namespace app::stand_ins
