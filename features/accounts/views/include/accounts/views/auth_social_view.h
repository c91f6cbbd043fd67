#pragma once
// The social sign-in popup as its presenter sees it: a title, one button per provider (each
// shown or hidden) and a way to close it; presses go out through one delegate. Main thread
// (the frame loop's).

#include <string>

namespace accounts::views {

enum class SocialProvider { Apple, GooglePlay, Vk, Facebook };

struct AuthSocialViewData {
  std::string title;
  std::string close_text;
  // Captions; an empty caption hides that button.
  std::string apple_text;
  std::string google_text;
  std::string vk_text;
  std::string facebook_text;
};

class IAuthSocialViewDelegate {
 public:
  virtual ~IAuthSocialViewDelegate() = default;
  // The close button or a press outside the card.
  virtual void OnClosePressed() = 0;
  virtual void OnProviderPressed(SocialProvider provider) = 0;
};

class IAuthSocialView {
 public:
  virtual ~IAuthSocialView() = default;
  // Null detaches the delegate.
  virtual void SetDelegate(IAuthSocialViewDelegate* delegate) = 0;
  virtual void Show(const AuthSocialViewData& data) = 0;
};

}  // namespace accounts::views
