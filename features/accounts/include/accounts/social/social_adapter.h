#pragma once
// The common contract of the social provider adapters, and its base. Frame loop only: every
// event is raised on the frame loop.
//
// Login() ends in exactly one of OnGotUserInfo and OnGetUserInfoFailed, as far as the provider
// answers. GetUserFriends() ends in OnGotUserFriends (an empty list on any failure).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounts/models/auth_type.h"
#include "engine/disposable.h"

namespace accounts {

struct SocialProfile {
  std::string id;
  std::string name;
  std::string avatar_url;
  AuthType acc_type = AuthType::Custom;
  std::string email;

  friend bool operator==(const SocialProfile&, const SocialProfile&) = default;
};

class ISocialAdapter {
 public:
  using ProfileHandler = std::function<void(const SocialProfile&)>;
  using FailureHandler = std::function<void()>;
  using FriendsHandler = std::function<void(const std::vector<std::string>&)>;

  virtual ~ISocialAdapter() = default;
  // Each subscription lasts until its handle is disposed.
  [[nodiscard]] virtual engine::Disposable OnGotUserInfo(ProfileHandler handler) = 0;
  [[nodiscard]] virtual engine::Disposable OnGetUserInfoFailed(FailureHandler handler) = 0;
  [[nodiscard]] virtual engine::Disposable OnGotUserFriends(FriendsHandler handler) = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual bool IsValidAccesToken() const = 0;
  virtual void Login() = 0;
  virtual void Logout() = 0;
  virtual void GetUserFriends() = 0;
  virtual void ShareWithFriends(const std::string& content_url,
                                const std::string& content_message) = 0;
};

// Stored flags that stay false, the three events, and operations that do nothing.
class SocialAdapter : public ISocialAdapter {
 public:
  SocialAdapter();
  engine::Disposable OnGotUserInfo(ProfileHandler handler) override;
  engine::Disposable OnGetUserInfoFailed(FailureHandler handler) override;
  engine::Disposable OnGotUserFriends(FriendsHandler handler) override;
  bool IsLoggedIn() const override { return false; }
  bool IsValidAccesToken() const override { return false; }
  void Login() override {}
  void Logout() override {}
  void GetUserFriends() override {}
  void ShareWithFriends(const std::string&, const std::string&) override {}

 protected:
  void RaiseGotUserInfo(const SocialProfile& profile);
  void RaiseGetUserInfoFailed();
  void RaiseGotUserFriends(const std::vector<std::string>& friends);

 public:
  struct Handlers;  // the subscribers, shared with the handles that remove them

 private:
  std::shared_ptr<Handlers> handlers_;
};

}  // namespace accounts
