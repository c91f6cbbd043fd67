#pragma once
// What other features may use of the social sign-in: the signal that opens its popup (the
// login's social button; the settings popup links an account through it). Declared by the
// social-management installer. Frame loop only.

#include <functional>

namespace accounts {

// Opens the social sign-in popup; it calls one of the two actions when it ends.
struct AuthSocialPopupSignal {
  std::function<void()> on_failed;
  std::function<void()> on_success;
};

}  // namespace accounts
