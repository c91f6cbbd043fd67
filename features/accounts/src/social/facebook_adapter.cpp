/*
 * Signs the player in through the Facebook SDK and reads the profile and friends by Graph queries.
 * Login refreshes an existing token or asks for read permissions; both routes end in one
 * continuation, which fetches the profile if the SDK is logged in by then and reports a failure
 * otherwise.
 */
#include "accounts/social/provider_adapters.h"

namespace accounts {

namespace {
const std::vector<std::string> kReadPermissions = {"public_profile", "email", "user_friends"};
constexpr const char* kProfileQuery = "/me?fields=id,name,email,picture.type(normal)";
constexpr const char* kFriendsQuery = "/me?fields=friends.limit(100).fields(id)";
}  // namespace

FBController::FBController(std::shared_ptr<IFacebookSdk> sdk) : sdk_(std::move(sdk)) {
  if (sdk_->IsInitialized()) {
    sdk_->ActivateApp();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  auto sdk_ref = sdk_;
  // Captures the SDK instead of this; if the adapter is destroyed before initialization ends, the
  // app is not activated.
  sdk_->Init([alive, sdk_ref](bool succeeded) {
    if (succeeded && !alive.expired()) sdk_ref->ActivateApp();
  });
}

void FBController::Login() {
  std::weak_ptr<bool> alive = alive_;
  const auto after = [this, alive] {
    if (alive.expired()) return;
    if (sdk_->IsLoggedIn()) {
      FetchProfile();
    } else {
      RaiseGetUserInfoFailed();
    }
  };
  if (sdk_->IsLoggedIn()) {
    sdk_->RefreshCurrentAccessToken(after);
  } else {
    sdk_->LogInWithReadPermissions(kReadPermissions, after);
  }
}

void FBController::FetchProfile() {
  std::weak_ptr<bool> alive = alive_;
  sdk_->GraphGet(kProfileQuery, [this, alive](IFacebookSdk::GraphResult result) {
    if (alive.expired()) return;
    // An error, a cancelled request and, below, an unreadable profile all end in the same failure
    // report.
    if (!result.error.empty() || result.cancelled) {
      RaiseGetUserInfoFailed();
      return;
    }
    const auto profile = social_answers::ReadFacebookProfile(result.raw_result);
    if (!profile) {
      RaiseGetUserInfoFailed();
      return;
    }
    RaiseGotUserInfo(*profile);
  });
}

void FBController::GetUserFriends() {
  std::weak_ptr<bool> alive = alive_;
  sdk_->GraphGet(kFriendsQuery, [this, alive](IFacebookSdk::GraphResult result) {
    if (alive.expired()) return;
    if (!result.error.empty() || result.cancelled) {
      // A failed request is reported as an empty list, so whoever waits for friends still gets an
      // answer.
      RaiseGotUserFriends({});
      return;
    }
    RaiseGotUserFriends(social_answers::ReadFacebookFriends(result.raw_result));
  });
}

}  // namespace accounts
