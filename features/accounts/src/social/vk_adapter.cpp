/*
 * Signs the player in through the VK client and turns its answers into the adapter's events. Login
 * fetches the profile at once when a session exists; otherwise it waits for the client's logged-in
 * callback and fetches then. A stale token sends the fetch back to the login step, so one Login
 * call may pass through both more than once before an outcome is raised. Callbacks that use the
 * controller first check a weak copy of alive_, so late answers are dropped.
 */
#include "accounts/social/provider_adapters.h"

namespace accounts {

namespace {
// VK's "authorisation failed": the token went stale, so the login starts again.
constexpr const char* kAuthorisationFailed = "5";
constexpr const char* kFriendsRequest = "apps.getFriendsList?count=5000&type=request";
}  // namespace

VkController::~VkController() {
  // The two login listeners capture this, so they are taken off the client before the controller
  // goes. Requests still pending are covered by alive_ instead.
  StopListening();
}

void VkController::StopListening() {
  // A login ends in one listener or the other, so both are cleared together and the unused one
  // does not stay registered.
  client_->SetLoggedInListener({});
  client_->SetAccessDeniedListener({});
}

void VkController::Login() {
  if (client_->IsLoggedIn()) {
    FetchProfile();
    return;
  }
  ListenAndLogin();
}

void VkController::ListenAndLogin() {
  std::weak_ptr<bool> alive = alive_;
  // Stopping destroys the running listener with its captures: copied to the stack first.
  client_->SetLoggedInListener([this, alive] {
    if (alive.expired()) return;
    VkController* self = this;
    self->StopListening();
    self->FetchProfile();
  });
  client_->SetAccessDeniedListener([this, alive] {
    if (alive.expired()) return;
    VkController* self = this;
    self->StopListening();
    self->RaiseGetUserInfoFailed();
  });
  client_->Login();
}

void VkController::FetchProfile() {
  const IVkClient::Token token = client_->CurrentToken();
  std::weak_ptr<bool> alive = alive_;
  client_->ApiRequest("users.get?user_id=" + token.user_id + "&fields=photo_100",
                      [this, alive, email = token.email](IVkClient::ApiAnswer answer) {
                        if (alive.expired()) return;
                        if (answer.error_code) {
                          // The error is shown for the stale-token code too, before the new login
                          // starts.
                          if (client_->HasErrorHandler()) client_->ShowError(*answer.error_code);
                          if (*answer.error_code == kAuthorisationFailed) {
                            // Nothing is reported now; the new login's own outcome follows.
                            ListenAndLogin();
                          } else {
                            RaiseGetUserInfoFailed();
                          }
                          return;
                        }
                        const auto profile = social_answers::ReadVkProfile(answer.text, email);
                        if (!profile) {
                          RaiseGetUserInfoFailed();
                          return;
                        }
                        RaiseGotUserInfo(*profile);
                      });
}

void VkController::Logout() {
  auto client = client_;
  // The listener captures the client and not the controller, and removes itself after the first
  // logout. StopListening leaves it in place.
  client_->SetLoggedOutListener([client] { client->SetLoggedOutListener({}); });
  client_->Logout();
}

void VkController::GetUserFriends() {
  if (!client_->IsLoggedIn()) {
    // Not being signed in, a failed request and an unreadable answer each raise an empty list, so
    // whoever waits for the friends gets an answer in these cases too.
    RaiseGotUserFriends({});
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  client_->ApiRequest(kFriendsRequest, [this, alive](IVkClient::ApiAnswer answer) {
    if (alive.expired()) return;
    if (answer.error_code) {
      RaiseGotUserFriends({});
      return;
    }
    RaiseGotUserFriends(social_answers::ReadVkFriends(answer.text));
  });
}

}  // namespace accounts
