/*
 * Signs the player in with Apple and reports a profile or a failure. Login checks the state of a
 * stored user id, or tries a quick login when none is stored, and can fall back to a full sign-in
 * through SignInAnew. The plugin answers through callbacks, and Tick calls its Update where Apple
 * sign-in is supported. An accepted credential stores its user id, which the next Login starts
 * from.
 */
#include "accounts/social/provider_adapters.h"

namespace accounts {

AppleController::AppleController(std::shared_ptr<IAppleSignIn> plugin,
                                 std::shared_ptr<engine::Preferences> preferences)
    : plugin_(std::move(plugin)), preferences_(std::move(preferences)) {
  supported_ = plugin_->IsSupported();
}

void AppleController::Tick(const engine::FrameTime&) {
  if (supported_) plugin_->Update();
}

void AppleController::Login() {
  // Expires with the controller; the callbacks test it before touching this, because an answer may
  // come after the controller is gone.
  std::weak_ptr<bool> alive = alive_;
  if (preferences_->HasKey(AppleUserIdKey)) {
    const std::string user_id = preferences_->GetString(AppleUserIdKey);
    plugin_->GetCredentialState(
        user_id, [this, alive, user_id](std::optional<IAppleSignIn::CredentialState> state) {
          if (alive.expired()) return;
          using State = IAppleSignIn::CredentialState;
          // No state says nothing against the stored id, so it is kept while a full sign-in
          // follows.
          if (!state) {
            SignInAnew();
          } else if (*state == State::Authorized) {
            Reuse(user_id);
          } else if (*state == State::Revoked || *state == State::NotFound) {
            // Without this, a full sign-in that then fails would leave the rejected id to be
            // checked again at the next Login.
            preferences_->DeleteKey(AppleUserIdKey);
            SignInAnew();
          } else {
            // Transferred: no outcome would ever come, so the sign-in ends as failed.
            RaiseGetUserInfoFailed();
          }
        });
    return;
  }
  plugin_->QuickLogin([this, alive](std::optional<IAppleSignIn::Credential> credential) {
    if (alive.expired()) return;
    if (credential) {
      OnCredential(*credential);
    } else {
      SignInAnew();
    }
  });
}

// No credential comes on this path, so the name is the one OnCredential stored earlier, or empty,
// and the email is empty.
void AppleController::Reuse(const std::string& user_id) {
  preferences_->SetString(AppleUserIdKey, user_id);
  RaiseGotUserInfo({user_id, preferences_->GetString(UsernameKey, ""), "", AuthType::Apple, ""});
}

void AppleController::SignInAnew() {
  std::weak_ptr<bool> alive = alive_;
  plugin_->LoginWithAppleId([this, alive](std::optional<IAppleSignIn::Credential> credential) {
    if (alive.expired()) return;
    if (credential) {
      OnCredential(*credential);
    } else {
      RaiseGetUserInfoFailed();
    }
  });
}

void AppleController::OnCredential(const IAppleSignIn::Credential& credential) {
  if (!credential.is_apple_id) {
    RaiseGetUserInfoFailed();
    return;
  }
  preferences_->SetString(AppleUserIdKey, credential.user_id);
  std::string name;
  // The stored name is overwritten only when the credential brings a given or family name.
  if (credential.has_full_name &&
      (!credential.given_name.empty() || !credential.family_name.empty())) {
    name = credential.given_name + " " + credential.family_name;
    preferences_->SetString(UsernameKey, name);
  }
  RaiseGotUserInfo({credential.user_id, name, "", AuthType::Apple, credential.email});
}

}  // namespace accounts
