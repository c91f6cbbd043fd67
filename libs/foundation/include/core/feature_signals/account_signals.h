#pragma once
// Owner: accounts (sign-in, social accounts, account deletion). Held in the foundation although the
// owner is built: the project-wide installer declares them. Signals of sign-in, social accounts and
// account deletion. Frame loop only.
//
// The social sign-in popup keeps one object of each LoginWith... signal and fires it again.
// The signals marked "social" are declared by the social-management installer; the others by
// the project-wide installer.

#include <string>

namespace core {

struct LoginWithFacebookSignal {};
struct LoginWithVkSignal {};
struct LoginWithAppleSignal {};
struct LoginWithGooglePlayGamesSignal {};

// social
struct LoginSignal {};

// social: what the social sign-in learned about the account.
struct GotUserInfoSignal {
  std::string id;
  std::string name;
  std::string url;
  int acc_type = 0;
  std::string email;
};

// social
struct GetUserInfoFailedSignal {
  int auth_type = 0;
};

// social
struct LoginCompletedSignal {};
// social
struct LogoutSignal {};

struct AccountDeletionConfirmedSignal {};

}  // namespace core
