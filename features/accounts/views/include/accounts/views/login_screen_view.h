#pragma once
// The login screen as its presenter sees it: a passive view with the screen's state and the
// two sign-in buttons, whose presses go out through one delegate. Main thread (the frame
// loop's).

#include <cstdint>
#include <string>

namespace accounts::views {

// What the login screen shows.
enum class LoginScreenState : std::int32_t {
  LogoAnimation = 0,   // the logo only; the buttons are there but fully transparent
  Idle = 1,            // the sign-in buttons
  Connecting = 2,      // the spinning loader instead of the buttons
  Authentication = 3,  // as Idle, with the guest button not interactable
};

class ILoginScreenViewDelegate {
 public:
  virtual ~ILoginScreenViewDelegate() = default;
  virtual void OnGuestPressed() = 0;
  virtual void OnSocialPressed() = 0;
};

class ILoginScreenView {
 public:
  virtual ~ILoginScreenView() = default;
  // Null detaches the delegate.
  virtual void SetDelegate(ILoginScreenViewDelegate* delegate) = 0;
  // Button group transparent, logo on its first frame, loader stopped and hidden.
  virtual void ResetView() = 0;
  virtual void SetState(LoginScreenState state) = 0;
  virtual void ShowLoader(bool show) = 0;
  // Fades the button group in (true) or out over the view's fade time.
  virtual void ShowButtons(bool show) = 0;
  // Plays the logo's intro and its sound.
  virtual void StartLogoAnimation() = 0;
  // The percentage beside the loader ("{0}%").
  virtual void SetLoadingProgress(int percent) = 0;
  // The sign-in buttons' texts, translated.
  virtual void SetButtonTexts(const std::string& guest, const std::string& social) = 0;
};

}  // namespace accounts::views
